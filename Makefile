# The two commands of the README:
#   make run    build and play
#   make test   build and run the test suite
# Both install missing Debian packages first (scripts/install-deps).

SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
SAVE_DIR ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/boilerworks

.PHONY: run test deps build-debug build-release bench asan clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: deps
	@cmake --preset debug $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Play in the window, on the player's own save directory.
run: build-release
	@build/release/app/boilerworks --save-dir "$(SAVE_DIR)"

# CTest prints one line a test and ends with its summary line.
test: build-debug
	@ALSOFT_DRIVERS=null ctest --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ALSOFT_DRIVERS=null ctest --preset asan -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

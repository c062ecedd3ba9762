# The two commands of the README:
#   make run    build and play (ARGS="..." passes options to the game)
#   make test   build and run the test suite
# Both install missing Debian packages first (scripts/install-deps).

SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
SAVE_DIR ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/boilerworks

# Playing needs the game's packages only; testing and benchmarking need theirs too.
WITH_SUITE := -DBOILERWORKS_TESTS=ON -DBOILERWORKS_BENCH=ON

.PHONY: run test test-release deps deps-test deps-web build-game build-debug build-release web serve-web test-web bench asan fuzz clean

deps:
	@scripts/install-deps

deps-test:
	@scripts/install-deps --test

deps-web:
	@scripts/install-deps --web

# The game alone: no tests, no benchmarks.
build-game: deps
	@cmake --preset release -DBOILERWORKS_TESTS=OFF -DBOILERWORKS_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target boilerworks

build-release: deps-test
	@cmake --preset release $(WITH_SUITE) $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: deps-test
	@cmake --preset debug $(WITH_SUITE) $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Play in the window, on the player's own save directory; ARGS are passed to the game, for
# example make run ARGS="--screen 443x960".
ARGS ?=
run: build-game
	@build/release/app/boilerworks --save-dir "$(SAVE_DIR)" $(ARGS)

# CTest prints one line a test and ends with its summary line. The browser build is made
# first where its toolchain is, so that its tests run too (they skip without it).
test: build-debug
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; fi
	@ALSOFT_DRIVERS=null ctest --preset debug -j $(JOBS)

# The same suite on the optimised build, which the optimiser has been seen to change.
test-release: build-release
	@ALSOFT_DRIVERS=null ctest --preset release -j $(JOBS)

asan: deps-test
	@cmake --preset asan -DBOILERWORKS_TESTS=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ALSOFT_DRIVERS=null ctest --preset asan -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (default 60) under clang's address and undefined-behaviour
# sanitizers, from its corpus in fuzz/corpus (new inputs go to a scratch folder, so the
# corpus in the repository stays as it is).
FUZZ_SECONDS ?= 60
fuzz: deps-test
	@cmake --preset fuzz $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for t in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$t); corpus=fuzz/corpus/$${name#fuzz_}; scratch=$$(mktemp -d); \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  if $$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
	      $$scratch $$corpus >$$scratch.log 2>&1; then status=0; else status=1; fi; \
	  grep -E "^stat::(number_of_executed_units|average_exec_per_sec)" $$scratch.log; \
	  if [ $$status -ne 0 ]; then tail -n 80 $$scratch.log; fi; \
	  rm -rf $$scratch $$scratch.log; \
	  if [ $$status -ne 0 ]; then echo "$$name found a fault"; exit 1; fi; \
	done

# The browser build: build-web/site holds the page, its script, module and data, the app's
# manifest, icons and service worker, and a gzip and a brotli copy of each.
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
web: deps-web
	@NODE_PATH=/usr/share/nodejs cmake --preset web $(CMAKE_ARGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# Serves the page, each file as the build's brotli or gzip copy to a browser that takes it;
# WEB_HOST=0.0.0.0 makes it reachable from a phone on the same network.
serve-web: web
	@node web/serve-site.mjs build-web/site --host $(WEB_HOST) --port $(WEB_PORT)

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done
	@if [ -f build-web/site/boilerworks.wasm ]; then echo "== bench/web-size"; bench/web-size; fi
	@if [ -f build-web/site/sw.js ] && [ -x /usr/bin/chromium ]; then echo "== bench/web-phone"; bench/web-phone; fi

clean:
	rm -rf build build-web

"""Prints the members in which two files of state dumps (one JSON object a line) differ."""
import json
import sys


def walk(a, b, path, out):
    if type(a) is not type(b):
        out.append(f"{path}: {a!r} vs {b!r}")
    elif isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                out.append(f"{path}.{key}: only in {'the first' if key in a else 'the second'}")
            else:
                walk(a[key], b[key], f"{path}.{key}", out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(f"{path}: {len(a)} items vs {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)):
            walk(x, y, f"{path}.{i}", out)
    elif a != b:
        out.append(f"{path}: {a!r} vs {b!r}")


def main(first, second):
    with open(first) as f, open(second) as g:
        lines_a, lines_b = f.read().splitlines(), g.read().splitlines()
    if len(lines_a) != len(lines_b):
        print(f"{len(lines_a)} lines vs {len(lines_b)}")
    for number, (a, b) in enumerate(zip(lines_a, lines_b), 1):
        out = []
        try:
            walk(json.loads(a), json.loads(b), "", out)
        except json.JSONDecodeError:
            out.append("not JSON")
        for line in out:
            print(f"line {number}{line}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

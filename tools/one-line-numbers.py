#!/usr/bin/env python3
"""Puts every list of plain numbers in scene data on one line: [0, 0, -10].

Usage: tools/one-line-numbers.py [--check] FILE...
Comments and strings are left alone; the data read from each file stays the
same (checked). With --check nothing is written and the exit status is 1 when
a file would change.
"""
import json
import re
import sys

NUM = r'-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?'
NUMBER_LIST = re.compile(r'\[\s*(' + NUM + r'(?:\s*,\s*' + NUM + r')*)\s*\]')


def pieces(text):
    """Splits the text into ('code' | 'string' | 'comment', text) runs."""
    out, code, i, n = [], [], 0, len(text)

    def flush():
        if code:
            out.append(('code', ''.join(code)))
            code.clear()

    while i < n:
        if text[i] == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            flush()
            out.append(('string', text[i:j + 1]))
            i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            flush()
            out.append(('comment', text[i:j]))
            i = j
        else:
            code.append(text[i])
            i += 1
    flush()
    return out


def data(text):
    return json.loads(''.join(s for kind, s in pieces(text) if kind != 'comment'))


def one_line(match):
    return '[' + ', '.join(re.split(r'\s*,\s*', match.group(1).strip())) + ']'


def main(args):
    check = '--check' in args
    changed = []
    for f in (a for a in args if a != '--check'):
        text = open(f).read()
        new = ''.join(NUMBER_LIST.sub(one_line, s) if kind == 'code' else s for kind, s in pieces(text))
        if new == text:
            continue
        if data(new) != data(text):
            sys.exit(f'{f}: reformatting would change the data')
        changed.append(f)
        if not check:
            open(f, 'w').write(new)
    for f in changed:
        print(('would reformat ' if check else 'reformatted ') + f)
    return 1 if check and changed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

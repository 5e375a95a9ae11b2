#!/usr/bin/env python3
"""Adds the dark outline to icon maps: every transparent pixel that touches a
coloured pixel (left, right, above or below; with --diagonal also corner to
corner) becomes the outline colour 'k'.  Run it on a file after drawing the
figure's inside; it is safe to run twice.

    tools/art/outline.py [--diagonal] tools/art/icons/00_grey_rat.txt ...
"""
import sys

OUTLINE = 'k'


def outline(rows, diagonal):
    h, w = len(rows), len(rows[0])
    out = [list(r) for r in rows]
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if rows[y][x] != '.':
                continue
            for dx, dy in steps:
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and rows[ny][nx] not in '.' + OUTLINE:
                    out[y][x] = OUTLINE
                    break
    return [''.join(r) for r in out]


def main(argv):
    diagonal = '--diagonal' in argv
    for path in [a for a in argv if not a.startswith('--')]:
        lines = open(path).read().splitlines()
        grid_at = [i for i, l in enumerate(lines)
                   if len(l) == 16 and not l.startswith('#') and ' = ' not in l]
        rows = outline([lines[i] for i in grid_at], diagonal)
        for i, row in zip(grid_at, rows):
            lines[i] = row
        if not any(l.startswith(OUTLINE + ' = ') for l in lines):
            lines.insert(grid_at[0], OUTLINE + ' = 16121a')
        open(path, 'w').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1:])

#!/usr/bin/env python3
"""Checks that the generators reproduce the committed built-in data byte for byte.

Each generator runs from a copy of this folder inside a temporary tree shaped like the source
tree, so it writes into that tree and never into the checkout; then every file it wrote is
compared with the committed one, and every committed data file must have been written by a
generator. Exits with 1 and names the files that differ, are missing or are not generated.
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
# Folders the generators write into, relative to the source tree.
OUTPUT_FOLDERS = [os.path.join('resources', 'builtin', f) for f in ('lookups', 'tables', 'transforms')] + ['core']
# Committed folders whose every file must come from a generator.
GENERATED_ONLY = [os.path.join('resources', 'builtin')]


def files_under(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def main():
    generators = sorted(n for n in os.listdir(HERE) if n.startswith('gen_') and n.endswith('.py'))
    if not generators:
        print('no generators found in %s' % HERE)
        return 1
    problems = []
    with tempfile.TemporaryDirectory(prefix='zelcor-generated-') as tmp:
        scripts = os.path.join(tmp, 'scripts', 'builtin')
        shutil.copytree(HERE, scripts, ignore=shutil.ignore_patterns('__pycache__'))
        for folder in OUTPUT_FOLDERS:
            os.makedirs(os.path.join(tmp, folder))
        for gen in generators:
            run = subprocess.run([sys.executable, '-B', gen], cwd=scripts, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append('%s failed (%d): %s' % (gen, run.returncode, (run.stderr or run.stdout).strip()))
        written = set()
        for folder in OUTPUT_FOLDERS:
            written |= {os.path.join(folder, f) for f in files_under(os.path.join(tmp, folder))}
        for rel in sorted(written):
            committed = os.path.join(ROOT, rel)
            if not os.path.isfile(committed):
                problems.append('generated but not committed: %s' % rel)
            elif not filecmp.cmp(committed, os.path.join(tmp, rel), shallow=False):
                problems.append('differs from its generator: %s' % rel)
        for top in GENERATED_ONLY:
            for f in sorted(files_under(os.path.join(ROOT, top))):
                rel = os.path.join(top, f)
                if rel not in written:
                    problems.append('committed but no generator writes it: %s' % rel)
    for p in problems:
        print(p)
    print('%d generators, %d files checked, %d problems' % (len(generators), len(written), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

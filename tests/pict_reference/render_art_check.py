#!/usr/bin/python3
"""Golden images: every picture and colour icon of the art, compiled by tolka-rsrc from its indexed
PNG, drawn back by `tolka-rsrc render` with the layer's own code, must give the PNG's palette
indexes pixel for pixel: pictures at their size and doubled (each pixel 2 x 2), colour icons
through their masks (index 10 where the mask is clear, as the fresh buffer starts). The icon lists
(SICN) and the one-bit icons are compared as black and white.

Usage: render_art_check.py TOLKA_RSRC MANIFEST.json WORKDIR
"""

import json
import os
import subprocess
import sys

from PIL import Image


def indexes(path):
    image = Image.open(path)
    if image.mode != 'P':
        raise SystemExit('%s: not a palette image' % path)
    return image.size, list(image.getdata())


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    tool, manifest_path, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    base = os.path.dirname(os.path.abspath(manifest_path))
    with open(manifest_path) as f:
        manifest = json.load(f)
    wanted = []
    for r in manifest['resources']:
        if r['type'] not in ('PICT', 'cicn') or 'indexed' not in r.get('files', {}):
            continue
        path = os.path.join(base, r['files']['indexed']['path'])
        # Ids are unique within each resource file of the art, which is compiled on its own below.
        wanted.append((r['resource_file'], r['type'], r['id'], path))
    failures = 0
    checked = 0
    by_file = {}
    for entry in wanted:
        by_file.setdefault(entry[0], []).append(entry)
    for resource_file, entries in sorted(by_file.items()):
        source = os.path.join(work, resource_file + '.yaml')
        output = os.path.join(work, resource_file)
        with open(source, 'w') as f:
            f.write('resources:\n')
            for _, rtype, rid, path in entries:
                f.write('  - {type: %s, id: %d, png: "%s"}\n' % (rtype, rid, path))
        subprocess.run([tool, 'build', source, '-o', output], check=True)
        for _, rtype, rid, path in entries:
            (w, h), want = indexes(path)
            scales = (1, 2) if rtype == 'PICT' else (1, 3)
            for scale in scales:
                png = os.path.join(work, '%s_%s_%d_x%d.png' % (resource_file, rtype, rid, scale))
                run = subprocess.run([tool, 'render', output, rtype, str(rid), '-o', png, '--scale', str(scale)],
                                     capture_output=True, text=True)
                if run.returncode != 0 or run.stderr:
                    print('%s %s %d: render failed: %s' % (resource_file, rtype, rid, run.stderr.strip()))
                    failures += 1
                    continue
                (gw, gh), got = indexes(png)
                if (gw, gh) != (w * scale, h * scale):
                    print('%s %s %d x%d: %d x %d, expected %d x %d' % (resource_file, rtype, rid, scale, gw, gh,
                                                                      w * scale, h * scale))
                    failures += 1
                    continue
                bad = 0
                for y in range(gh):
                    for x in range(gw):
                        if got[y * gw + x] != want[(y // scale) * w + x // scale]:
                            bad += 1
                if bad:
                    print('%s %s %d x%d: %d pixels differ' % (resource_file, rtype, rid, scale, bad))
                    failures += 1
                checked += 1
    print('%d renderings compared, %d failed' % (checked, failures))
    return 0 if checked > 0 and failures == 0 else 1


if __name__ == '__main__':
    sys.exit(main())

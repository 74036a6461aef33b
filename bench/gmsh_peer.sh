#!/bin/sh
# The triangle benchmark's domains meshed by Gmsh, a separate program, as a peer figure:
# the unit square with a circular hole of radius 0.2 at h = 1/100 and 1/300 (1/1000 too with
# FULL=1) and the H 400 x 200 x 8 x 13 outline at h = 2, 0.5 and 0.2, each seed segment a
# line of two transfinite nodes, meshed with "-2 -nt 1" by Delaunay and Frontal-Delaunay.
# Prints triangles, triangles per second and the smallest, 1st-percentile and mean smallest
# angle, as bench/tri_engine_bench does. Usage: bench/gmsh_peer.sh [work folder]
set -eu
command -v gmsh >/dev/null 2>&1 || { echo "gmsh not found (apt-get install -y gmsh)"; exit 1; }
work=${1:-$(mktemp -d)}
mkdir -p "$work"
python3 - "$work" "${FULL:-0}" "$(dirname "$0")" <<'PY'
import os, sys

work, full = sys.argv[1], sys.argv[2] == "1"
sys.path.insert(0, sys.argv[3])
from gmsh_common import corner, mesh_timed, read_msh, square_with_hole, wire, write_geo

def h_domain(h):
    H, B, tw, tf = 400, 200, 8, 13
    c = [(-B/2, -H/2), (B/2, -H/2), (B/2, -H/2 + tf), (tw/2, -H/2 + tf), (tw/2, H/2 - tf), (B/2, H/2 - tf),
         (B/2, H/2), (-B/2, H/2), (-B/2, H/2 - tf), (-tw/2, H/2 - tf), (-tw/2, -H/2 + tf), (-B/2, -H/2 + tf)]
    return [wire(c, h)]

def angles(msh):
    small = []
    for kind, v in read_msh(msh):
        if kind == 2:
            small.append(min(corner(v[j], v[(j + 1) % 3], v[(j + 2) % 3]) for j in range(3)))
    small.sort()
    return small

cases = [("hole", 1 / 100, square_with_hole), ("hole", 1 / 300, square_with_hole)]
if full:
    cases.append(("hole", 1 / 1000, square_with_hole))
cases += [("H", 2.0, h_domain), ("H", 0.5, h_domain), ("H", 0.2, h_domain)]
print(f"{'domain':>6} {'h':>10} {'algorithm':>16} {'triangles':>10} {'tri/s':>10} {'min':>6} {'p1':>6} {'mean':>6}")
for name, h, make in cases:
    for algo, label in ((5, "Delaunay"), (6, "Frontal-Delaunay")):
        base = os.path.join(work, f"{name}_{h:.6g}_{algo}")
        write_geo(base + ".geo", make(h), h, [f"Mesh.Algorithm = {algo};"])
        seconds = mesh_timed(base)
        s = angles(base + ".msh")
        print(f"{name:>6} {h:>10.6g} {label:>16} {len(s):>10} {len(s) / seconds:>10.0f} "
              f"{s[0]:>6.2f} {s[len(s) // 100]:>6.2f} {sum(s) / len(s):>6.2f}")
PY

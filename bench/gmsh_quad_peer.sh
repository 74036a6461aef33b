#!/bin/sh
# The quadrilateral benchmark's domain meshed by Gmsh, a separate program, as a peer figure:
# the unit square with a circular hole of radius 0.2 (an even number of hole sides) at
# h = 1/100 and 1/300 (1/1000 too with FULL=1), each seed segment a line of two transfinite
# nodes, meshed with "-2 -nt 1": quad-dominant by Blossom recombination of a Frontal-Delaunay
# mesh, all-quad by subdivision of a recombined mesh on the seeds at twice the spacing.
# Prints quadrilaterals, triangles, elements per second, the smallest and largest corner and
# the mean deviation of the corners from 90 degrees, as bench/quad_mesh_bench does.
# Usage: bench/gmsh_quad_peer.sh [work folder]
set -eu
command -v gmsh >/dev/null 2>&1 || { echo "gmsh not found (apt-get install -y gmsh)"; exit 1; }
work=${1:-$(mktemp -d)}
mkdir -p "$work"
python3 - "$work" "${FULL:-0}" "$(dirname "$0")" <<'PY'
import os, sys

work, full = sys.argv[1], sys.argv[2] == "1"
sys.path.insert(0, sys.argv[3])
from gmsh_common import corner, mesh_timed, read_msh, square_with_hole, write_geo

def figures(msh):
    quads = tris = 0
    lo, hi, dev = 180.0, 0.0, 0.0
    for kind, v in read_msh(msh):
        tris += kind == 2
        if kind != 3:
            continue
        quads += 1
        for j in range(4):
            ang = corner(v[j], v[(j + 1) % 4], v[(j + 3) % 4])
            lo, hi, dev = min(lo, ang), max(hi, ang), dev + abs(90 - ang)
    return quads, tris, lo, hi, dev / max(1, 4 * quads)

sizes = [1 / 100, 1 / 300] + ([1 / 1000] if full else [])
print(f"{'h':>10} {'mode':>14} {'quads':>9} {'triangles':>9} {'elem/s':>9} {'min':>6} {'max':>6} {'mean|90-a|':>10}")
for h in sizes:
    for all_quad, label in ((False, "quad-dominant"), (True, "all-quad")):
        base = os.path.join(work, f"hole_{h:.6g}_{int(all_quad)}")
        # All-quad: the coarse seeds (every second node) at twice the size, subdivided back.
        wires = [w[::2] for w in square_with_hole(h, even=True)] if all_quad else square_with_hole(h, even=True)
        settings = ["Mesh.Algorithm = 6;", "Mesh.RecombineAll = 1;", "Mesh.RecombinationAlgorithm = 1;"]
        if all_quad:
            settings.append("Mesh.SubdivisionAlgorithm = 1;")
        write_geo(base + ".geo", wires, 2 * h if all_quad else h, settings)
        seconds = mesh_timed(base)
        q, t, lo, hi, dev = figures(base + ".msh")
        print(f"{h:>10.6g} {label:>14} {q:>9} {t:>9} {(q + t) / seconds:>9.0f} {lo:>6.1f} {hi:>6.1f} {dev:>10.2f}")
PY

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
python3 - "$work" "${FULL:-0}" <<'PY'
import math, subprocess, sys, time, os

work, full = sys.argv[1], sys.argv[2] == "1"

def wire(corners, h):
    pts = []
    for i, a in enumerate(corners):
        b = corners[(i + 1) % len(corners)]
        n = max(1, math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / h - 1e-9))
        pts += [(a[0] + k / n * (b[0] - a[0]), a[1] + k / n * (b[1] - a[1])) for k in range(n)]
    return pts

def domain(h):
    n = math.ceil(2 * math.pi * 0.2 / h)
    n += n % 2
    hole = [(0.5 + 0.2 * math.cos(-2 * math.pi * k / n), 0.5 + 0.2 * math.sin(-2 * math.pi * k / n)) for k in range(n)]
    return [wire([(0, 0), (1, 0), (1, 1), (0, 1)], h), hole]

def write_geo(path, wires, h, all_quad):
    out, p, l, loops = [], 0, 0, []
    for w in wires:
        # All-quad: the coarse seeds (every second node), subdivided back to the spacing h.
        if all_quad:
            w = w[::2]
        size = 2 * h if all_quad else h
        first = p + 1
        for x, y in w:
            p += 1
            out.append(f"Point({p}) = {{{x!r}, {y!r}, 0, {size!r}}};")
        ids = []
        for k in range(len(w)):
            l += 1
            out.append(f"Line({l}) = {{{first + k}, {first + (k + 1) % len(w)}}};")
            out.append(f"Transfinite Curve{{{l}}} = 2;")
            ids.append(l)
        loops.append(ids)
    for i, ids in enumerate(loops):
        out.append(f"Curve Loop({i + 1}) = {{{', '.join(map(str, ids))}}};")
    out.append(f"Plane Surface(1) = {{{', '.join(str(i + 1) for i in range(len(loops)))}}};")
    out.append("Mesh.Algorithm = 6;")
    out.append("Mesh.RecombineAll = 1;")
    out.append("Mesh.RecombinationAlgorithm = 1;")
    if all_quad:
        out.append("Mesh.SubdivisionAlgorithm = 1;")
    open(path, "w").write("\n".join(out) + "\n")

def figures(msh):
    lines = open(msh).read().split("\n")
    i = lines.index("$Nodes")
    n = int(lines[i + 1])
    xy = {}
    for s in lines[i + 2:i + 2 + n]:
        f = s.split()
        xy[int(f[0])] = (float(f[1]), float(f[2]))
    i = lines.index("$Elements")
    m = int(lines[i + 1])
    quads = tris = 0
    lo, hi, dev = 180.0, 0.0, 0.0
    for s in lines[i + 2:i + 2 + m]:
        f = list(map(int, s.split()))
        if f[1] == 2:
            tris += 1
        if f[1] != 3:
            continue
        quads += 1
        v = [xy[k] for k in f[3 + f[2]:]]
        for j in range(4):
            a, b, c = v[j], v[(j + 1) % 4], v[(j + 3) % 4]
            ux, uy, wx, wy = b[0] - a[0], b[1] - a[1], c[0] - a[0], c[1] - a[1]
            ang = abs(math.degrees(math.atan2(ux * wy - uy * wx, ux * wx + uy * wy)))
            lo, hi, dev = min(lo, ang), max(hi, ang), dev + abs(90 - ang)
    return quads, tris, lo, hi, dev / max(1, 4 * quads)

sizes = [1 / 100, 1 / 300] + ([1 / 1000] if full else [])
print(f"{'h':>10} {'mode':>14} {'quads':>9} {'triangles':>9} {'elem/s':>9} {'min':>6} {'max':>6} {'mean|90-a|':>10}")
for h in sizes:
    for all_quad, label in ((False, "quad-dominant"), (True, "all-quad")):
        base = os.path.join(work, f"hole_{h:.6g}_{int(all_quad)}")
        write_geo(base + ".geo", domain(h), h, all_quad)
        t0 = time.perf_counter()
        subprocess.run(["gmsh", base + ".geo", "-2", "-nt", "1", "-format", "msh2", "-o", base + ".msh"],
                       check=True, stdout=subprocess.DEVNULL)
        seconds = time.perf_counter() - t0
        q, t, lo, hi, dev = figures(base + ".msh")
        print(f"{h:>10.6g} {label:>14} {q:>9} {t:>9} {(q + t) / seconds:>9.0f} {lo:>6.1f} {hi:>6.1f} {dev:>10.2f}")
PY

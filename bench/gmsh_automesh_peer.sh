#!/bin/sh
# The planar areas of bench/automesh_bench meshed by Gmsh, a separate program, as a peer figure:
# the H outline (400 x 200, web 40, flanges 60) with a 20 x 200 hole in its web, and a 10 x 10
# grid of squares of side 10 as 100 surfaces sharing their lines (Gmsh meshes them conformally,
# so no merge follows). Element sizes as the benchmark's for about 10^4, 10^5 and 10^6
# triangles (Frontal-Delaunay) and quad-dominant elements (Frontal-Delaunay with
# Blossom recombination), "-2 -nt 1". Prints elements, Gmsh's own 2D meshing wall time, the
# whole process's wall time, and elements per second of each; a case that takes longer than
# LIMIT seconds (default 600) is reported as such. As in the benchmark, the H's quad-dominant
# million is left out. AREAS picks the areas (default "H grid").
# Usage: bench/gmsh_automesh_peer.sh [work folder]
set -eu
command -v gmsh >/dev/null 2>&1 || { echo "gmsh not found (apt-get install -y gmsh)"; exit 1; }
work=${1:-$(mktemp -d)}
mkdir -p "$work"
python3 - "$work" "${LIMIT:-600}" "${AREAS:-H grid}" <<'PY'
import math, os, re, subprocess, sys, time

work, limit, areas = sys.argv[1], float(sys.argv[2]), sys.argv[3].split()
H_AREA = 200.0 * 400.0 - 2 * 80.0 * 280.0 - 20.0 * 200.0

def h_geo(h):
    H, B, tw, tf = 400, 200, 40, 60
    outer = [(-B/2, -H/2), (B/2, -H/2), (B/2, -H/2 + tf), (tw/2, -H/2 + tf), (tw/2, H/2 - tf), (B/2, H/2 - tf),
             (B/2, H/2), (-B/2, H/2), (-B/2, H/2 - tf), (-tw/2, H/2 - tf), (-tw/2, -H/2 + tf), (-B/2, -H/2 + tf)]
    hole = [(-10, -100), (10, -100), (10, 100), (-10, 100)]
    out, p, l = [], 0, 0
    loops = []
    for ring in (outer, hole):
        first, ids = p + 1, []
        for x, y in ring:
            p += 1
            out.append(f"Point({p}) = {{{x}, {y}, 0, {h!r}}};")
        for k in range(len(ring)):
            l += 1
            out.append(f"Line({l}) = {{{first + k}, {first + (k + 1) % len(ring)}}};")
            ids.append(l)
        loops.append(ids)
    out.append(f"Curve Loop(1) = {{{', '.join(map(str, loops[0]))}}};")
    out.append(f"Curve Loop(2) = {{{', '.join(map(str, loops[1]))}}};")
    out.append("Plane Surface(1) = {1, 2};")
    return out

def grid_geo(h, n=10, s=10.0):
    out = []
    pid = lambda i, j: i * (n + 1) + j + 1
    for i in range(n + 1):
        for j in range(n + 1):
            out.append(f"Point({pid(i, j)}) = {{{i * s}, {j * s}, 0, {h!r}}};")
    hx, vy, l = {}, {}, 0
    for j in range(n + 1):
        for i in range(n):
            l += 1; hx[(i, j)] = l; out.append(f"Line({l}) = {{{pid(i, j)}, {pid(i + 1, j)}}};")
    for i in range(n + 1):
        for j in range(n):
            l += 1; vy[(i, j)] = l; out.append(f"Line({l}) = {{{pid(i, j)}, {pid(i, j + 1)}}};")
    k = 0
    for i in range(n):
        for j in range(n):
            k += 1
            out.append(f"Curve Loop({k}) = {{{hx[(i, j)]}, {vy[(i + 1, j)]}, {-hx[(i, j + 1)]}, {-vy[(i, j)]}}};")
            out.append(f"Plane Surface({k}) = {{{k}}};")
    return out

def count(msh):
    lines = open(msh).read().split("\n")
    i = lines.index("$Elements")
    m = int(lines[i + 1])
    tri = quad = 0
    for s in lines[i + 2:i + 2 + m]:
        t = int(s.split()[1])
        tri += t == 2
        quad += t == 3
    return tri, quad

print(f"{'area':>5} {'target':>8} {'mode':>14} {'tri':>8} {'quad':>8} {'mesh_s':>8} {'total_s':>8} {'el/s mesh':>10} {'el/s total':>10}")
for name, area, make in (("H", H_AREA, h_geo), ("grid", 100.0 * 100.0, grid_geo)):
    if name not in areas:
        continue
    for target in (10**4, 10**5, 10**6):
        for mode in ("triangles", "quad-dominant"):
            quads = mode != "triangles"
            if quads and name == "H" and target == 10**6:
                continue
            h = math.sqrt(area / (target * (1.0 if quads else 0.433)))
            base = os.path.join(work, f"{name}_{target}_{mode}")
            lines = make(h) + ["Mesh.Algorithm = 6;"]
            if quads:
                lines += ["Mesh.RecombineAll = 1;", "Mesh.RecombinationAlgorithm = 1;"]
            open(base + ".geo", "w").write("\n".join(lines) + "\n")
            t0 = time.perf_counter()
            try:
                run = subprocess.run(["gmsh", base + ".geo", "-2", "-nt", "1", "-format", "msh2", "-o", base + ".msh"],
                                     check=True, capture_output=True, text=True, timeout=limit)
            except subprocess.TimeoutExpired:
                print(f"{name:>5} {target:>8} {mode:>14} more than {limit:.0f} s")
                sys.stdout.flush()
                continue
            total = time.perf_counter() - t0
            m = re.search(r"Done meshing 2D \(Wall ([0-9.eE+-]+)s", run.stdout)
            mesh = float(m.group(1)) if m else float("nan")
            tri, quad = count(base + ".msh")
            el = tri + quad
            print(f"{name:>5} {target:>8} {mode:>14} {tri:>8} {quad:>8} {mesh:>8.3f} {total:>8.3f} {el / mesh:>10.0f} {el / total:>10.0f}")
            sys.stdout.flush()
PY

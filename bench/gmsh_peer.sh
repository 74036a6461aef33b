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
python3 - "$work" "${FULL:-0}" <<'PY'
import math, subprocess, sys, time, os

work, full = sys.argv[1], sys.argv[2] == "1"

def wire(corners, h, cw=False):
    pts = []
    for i, a in enumerate(corners):
        b = corners[(i + 1) % len(corners)]
        n = max(1, math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / h - 1e-9))
        pts += [(a[0] + k / n * (b[0] - a[0]), a[1] + k / n * (b[1] - a[1])) for k in range(n)]
    return pts

def hole_domain(h):
    n = math.ceil(2 * math.pi * 0.2 / h)
    hole = [(0.5 + 0.2 * math.cos(-2 * math.pi * k / n), 0.5 + 0.2 * math.sin(-2 * math.pi * k / n)) for k in range(n)]
    return [wire([(0, 0), (1, 0), (1, 1), (0, 1)], h), hole]

def h_domain(h):
    H, B, tw, tf = 400, 200, 8, 13
    c = [(-B/2, -H/2), (B/2, -H/2), (B/2, -H/2 + tf), (tw/2, -H/2 + tf), (tw/2, H/2 - tf), (B/2, H/2 - tf),
         (B/2, H/2), (-B/2, H/2), (-B/2, H/2 - tf), (-tw/2, H/2 - tf), (-tw/2, -H/2 + tf), (-B/2, -H/2 + tf)]
    return [wire(c, h)]

def write_geo(path, wires, h, algo):
    out, p, l = [], 0, 0
    loops = []
    for w in wires:
        first = p + 1
        for x, y in w:
            p += 1
            out.append(f"Point({p}) = {{{x!r}, {y!r}, 0, {h!r}}};")
        ids = []
        for k in range(len(w)):
            l += 1
            a, b = first + k, first + (k + 1) % len(w)
            out.append(f"Line({l}) = {{{a}, {b}}};")
            out.append(f"Transfinite Curve{{{l}}} = 2;")
            ids.append(l)
        loops.append(ids)
    for i, ids in enumerate(loops):
        out.append(f"Curve Loop({i + 1}) = {{{', '.join(map(str, ids))}}};")
    out.append(f"Plane Surface(1) = {{{', '.join(str(i + 1) for i in range(len(loops)))}}};")
    out.append(f"Mesh.Algorithm = {algo};")
    open(path, "w").write("\n".join(out) + "\n")

def angles(msh):
    lines = open(msh).read().split("\n")
    i = lines.index("$Nodes")
    n = int(lines[i + 1])
    xy = {}
    for s in lines[i + 2:i + 2 + n]:
        f = s.split()
        xy[int(f[0])] = (float(f[1]), float(f[2]))
    i = lines.index("$Elements")
    m = int(lines[i + 1])
    small = []
    for s in lines[i + 2:i + 2 + m]:
        f = list(map(int, s.split()))
        if f[1] != 2:
            continue
        v = [xy[k] for k in f[3 + f[2]:]]
        best = 180.0
        for j in range(3):
            a, b, c = v[j], v[(j + 1) % 3], v[(j + 2) % 3]
            ux, uy, wx, wy = b[0] - a[0], b[1] - a[1], c[0] - a[0], c[1] - a[1]
            best = min(best, math.degrees(math.atan2(abs(ux * wy - uy * wx), ux * wx + uy * wy)))
        small.append(best)
    small.sort()
    return small

cases = [("hole", 1 / 100, hole_domain), ("hole", 1 / 300, hole_domain)]
if full:
    cases.append(("hole", 1 / 1000, hole_domain))
cases += [("H", 2.0, h_domain), ("H", 0.5, h_domain), ("H", 0.2, h_domain)]
print(f"{'domain':>6} {'h':>10} {'algorithm':>16} {'triangles':>10} {'tri/s':>10} {'min':>6} {'p1':>6} {'mean':>6}")
for name, h, make in cases:
    for algo, label in ((5, "Delaunay"), (6, "Frontal-Delaunay")):
        base = os.path.join(work, f"{name}_{h:.6g}_{algo}")
        write_geo(base + ".geo", make(h), h, algo)
        t0 = time.perf_counter()
        subprocess.run(["gmsh", base + ".geo", "-2", "-nt", "1", "-format", "msh2", "-o", base + ".msh"],
                       check=True, stdout=subprocess.DEVNULL)
        seconds = time.perf_counter() - t0
        s = angles(base + ".msh")
        print(f"{name:>6} {h:>10.6g} {label:>16} {len(s):>10} {len(s) / seconds:>10.0f} "
              f"{s[0]:>6.2f} {s[len(s) // 100]:>6.2f} {sum(s) / len(s):>6.2f}")
PY

"""Shared by the Gmsh peer scripts: seeded wires, the .geo input and the .msh (version 2) output."""
import math
import subprocess
import time


def wire(corners, h):
    """The corners of a closed polygon seeded at spacing h (each side cut into equal parts)."""
    pts = []
    for i, a in enumerate(corners):
        b = corners[(i + 1) % len(corners)]
        n = max(1, math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / h - 1e-9))
        pts += [(a[0] + k / n * (b[0] - a[0]), a[1] + k / n * (b[1] - a[1])) for k in range(n)]
    return pts


def square_with_hole(h, even=False):
    """The unit square and a circular hole of radius 0.2 about its centre, seeded at spacing h
    (with even, the hole gets an even number of sides)."""
    n = math.ceil(2 * math.pi * 0.2 / h)
    if even:
        n += n % 2
    hole = [(0.5 + 0.2 * math.cos(-2 * math.pi * k / n), 0.5 + 0.2 * math.sin(-2 * math.pi * k / n)) for k in range(n)]
    return [wire([(0, 0), (1, 0), (1, 1), (0, 1)], h), hole]


def mesh_timed(base):
    """Meshes base.geo into base.msh on one thread; the seconds it took."""
    t0 = time.perf_counter()
    subprocess.run(["gmsh", base + ".geo", "-2", "-nt", "1", "-format", "msh2", "-o", base + ".msh"],
                   check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - t0


def write_geo(path, wires, size, settings):
    """One plane surface bounded by the wires, each seed segment a line of two transfinite
    nodes, followed by the given Mesh.* lines."""
    out, p, l, loops = [], 0, 0, []
    for w in wires:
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
    out += settings
    open(path, "w").write("\n".join(out) + "\n")


def read_msh(path):
    """The nodes (number -> (x, y)) and the elements as (type, corner positions) of a mesh."""
    lines = open(path).read().split("\n")
    i = lines.index("$Nodes")
    n = int(lines[i + 1])
    xy = {}
    for s in lines[i + 2:i + 2 + n]:
        f = s.split()
        xy[int(f[0])] = (float(f[1]), float(f[2]))
    i = lines.index("$Elements")
    m = int(lines[i + 1])
    elements = []
    for s in lines[i + 2:i + 2 + m]:
        f = list(map(int, s.split()))
        elements.append((f[1], [xy[k] for k in f[3 + f[2]:]]))
    return elements


def corner(a, b, c):
    """The angle at a between a->b and a->c, in degrees (0 to 180)."""
    ux, uy, wx, wy = b[0] - a[0], b[1] - a[1], c[0] - a[0], c[1] - a[1]
    return math.degrees(math.atan2(abs(ux * wy - uy * wx), ux * wx + uy * wy))

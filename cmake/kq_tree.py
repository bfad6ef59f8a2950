"""The tree's production sources, as the build checks read them."""
import os


def production_sources(root, skip):
    """Every .h and .cpp of ROOT's top folders, relative to ROOT and in a steady order: the
    folders named in `skip`, hidden and build folders and every tests/ folder left out."""
    out = []
    for top in sorted(os.listdir(root)):
        if top in skip or top.startswith((".", "build")) or not os.path.isdir(os.path.join(root, top)):
            continue
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(x for x in dirs if x != "tests")
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    out.append(os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/"))
    return out

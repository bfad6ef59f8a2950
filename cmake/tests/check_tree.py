"""Runs a build check on a small tree written to a temporary folder, for the checks' self-tests."""
import os
import subprocess
import sys
import tempfile


def run_check(check, files, listed, listed_name):
    """Writes `files` (path -> text) and the check's list of known cases (`listed`, as the file
    `listed_name`), runs `check` ROOT LIST and returns (exit code, the lines it wrote to stderr)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        known = os.path.join(root, listed_name)
        with open(known, "w") as f:
            f.write(listed)
        r = subprocess.run([sys.executable, check, root, known], capture_output=True, text=True)
        return r.returncode, [l for l in r.stderr.splitlines() if l]

# The installed module: cmake --install puts the package into Python 3's
# dist-packages folder under the prefix, and the package imported from there
# finds the sample data installed beside it, not the source tree's.
import os
import subprocess
import sys

import floodfreq
from conftest import BUILD_DIR


def test_installed_module_imports_and_finds_the_installed_sample_data(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(prefix)], check=True,
                   capture_output=True)
    packages = prefix / "lib" / "python3" / "dist-packages"
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    environment["PYTHONPATH"] = str(packages)
    script = ("import floodfreq; data = floodfreq.Data(); "
              "print(floodfreq.__file__); print(data.folder); print(data.is_sample); "
              "print(data.estimate(region='A', drainage_area=10, land_slope=0.05).rows[8])")
    run = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    module_file, folder, sample, row = run.stdout.splitlines()
    assert module_file == str(packages / "floodfreq" / "__init__.py")
    assert folder == str(prefix / "share" / "floodfreq")
    # The sample data files (beside the web page, when it was built).
    assert {"mdregdat.txt", "velkarratnew.dat"} <= set(os.listdir(folder))
    assert sample == "True"
    built = floodfreq.Data().estimate(region="A", drainage_area=10, land_slope=0.05)
    assert row == repr(built.rows[8])

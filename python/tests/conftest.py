# What the module's tests share: the build and source trees, the programs
# built there, and scratch data folders.
import os
import pathlib
import re
import shutil
import subprocess

import pytest

BUILD_DIR = pathlib.Path(os.environ.get("FLOODFREQ_BUILD_DIR", "build")).resolve()
SOURCE_DIR = pathlib.Path(os.environ.get("FLOODFREQ_SOURCE_DIR", ".")).resolve()
EXAMPLES = SOURCE_DIR / "examples"
DATA_FILES = ("mdregdat.txt", "velkarratnew.dat")


def program(name):
    """The program `name` of the build tree; the test is skipped when it was not built."""
    path = BUILD_DIR / name
    if not path.exists():
        pytest.skip(f"{name} was not built")
    return path


def generated_sites(count, seed):
    """The text of a sites file of `count` made-up sites from the batch benchmark's
    generator; the test is skipped when it was not built."""
    generator = BUILD_DIR / "batch" / "bench" / "floodfreq-batch-sites"
    if not generator.exists():
        pytest.skip("floodfreq-batch-sites was not built")
    return subprocess.run([str(generator), str(count), str(seed), str(EXAMPLES / "velkarratnew.dat")],
                          check=True, capture_output=True, text=True).stdout


@pytest.fixture
def data_folder(tmp_path):
    """A scratch folder holding a copy of the sample data files."""
    folder = tmp_path / "data"
    folder.mkdir()
    for name in DATA_FILES:
        shutil.copy(EXAMPLES / name, folder / name)
    return folder


def run_console(folder, sites):
    """Runs the console program in `folder` (which holds the data files) on `sites`, each
    (region, [characteristics in the order asked], station or None), and returns the report
    file's estimate tables: for each site, its rows of five numbers (return period,
    discharge, standard error in percent, equivalent years, standard error in logs), its rows
    of nine (return period and the four intervals' bounds) and its warning lines."""
    answers = ["report.txt"]
    for k, (region, values, station) in enumerate(sites):
        answers += [region] + [str(v) for v in values]
        answers += ["yes", station] if station is not None else ["no"]
        answers.append("y" if k + 1 < len(sites) else "n")
    run = subprocess.run([str(program("floodfreq"))], cwd=folder, capture_output=True,
                         input="\n".join(answers) + "\n", text=True)
    assert run.returncode == 0, run.stderr
    blocks = (pathlib.Path(folder) / "report.txt").read_text().split("Flood frequency estimates for")
    tables = []
    for block in blocks[1:]:
        rows, intervals, warnings = [], [], []
        for line in block.splitlines():
            numbers = NUMBER.findall(line)
            if line.strip().startswith("WARNING"):
                warnings.append(line.strip())
            elif len(numbers) == 5 and NUMBER.fullmatch(line.split()[0]):
                rows.append([float(n) for n in numbers])
            elif len(numbers) == 9:
                intervals.append([float(n) for n in numbers])
        tables.append((rows, intervals, warnings))
    assert len(tables) == len(sites)
    return tables


NUMBER = re.compile(r"-?[0-9]+\.[0-9]*")


def run_batch(folder, sites_csv, data=EXAMPLES, *options):
    """Runs floodfreq-batch on the sites file text `sites_csv` (written into `folder`) with
    the data files of `data`, and returns its exit status and its CSV records, every field
    as text (an empty field as "")."""
    import pandas

    sites = pathlib.Path(folder) / "batch-sites.csv"
    sites.write_text(sites_csv)
    output = pathlib.Path(folder) / "batch-records.csv"
    run = subprocess.run([str(program("floodfreq-batch")), "--data", str(data), *options,
                          "-o", str(output), str(sites)], capture_output=True, text=True)
    records = pandas.read_csv(output, dtype=str, keep_default_na=False) if output.exists() else None
    return run.returncode, records

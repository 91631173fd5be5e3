# What the module's tests share: the build and source trees, the programs
# built there, and scratch data folders.
import os
import pathlib
import shutil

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


@pytest.fixture
def data_folder(tmp_path):
    """A scratch folder holding a copy of the sample data files."""
    folder = tmp_path / "data"
    folder.mkdir()
    for name in DATA_FILES:
        shutil.copy(EXAMPLES / name, folder / name)
    return folder

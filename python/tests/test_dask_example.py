# The example that runs a basin list on dask (examples/basins_with_dask.py)
# gives, partition by partition, the wide records of the whole list at once.
import io
import os
import subprocess
import sys

import pandas
import pytest

import floodfreq
from conftest import SOURCE_DIR, generated_sites

pytest.importorskip("dask.dataframe", reason="python3-dask is not installed (the example needs it)")


def test_the_dask_example_gives_the_records_of_the_whole_list(tmp_path):
    generated = generated_sites(2000, 7)
    sites = tmp_path / "sites.csv"
    sites.write_text(generated + "bad,ZZ,1,,,,,,,,\n")
    run = subprocess.run([sys.executable, str(SOURCE_DIR / "examples" / "basins_with_dask.py"),
                          str(sites), str(tmp_path / "out"), "10KB"], capture_output=True,
                         text=True, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    parts = sorted(os.listdir(tmp_path / "out"), key=lambda p: int(p.split("-")[1][:-4]))
    assert len(parts) > 5
    got = pandas.concat([pandas.read_csv(tmp_path / "out" / p, dtype=str, keep_default_na=False)
                         for p in parts], ignore_index=True)
    whole = floodfreq.Data().estimate_frame(
        pandas.read_csv(sites, dtype=str, keep_default_na=False), layout="wide")
    expected = pandas.read_csv(io.StringIO(whole.to_csv(index=False)), dtype=str,
                               keep_default_na=False)
    pandas.testing.assert_frame_equal(got, expected)
    assert got["error"].iloc[-1].startswith('unknown region "ZZ"')

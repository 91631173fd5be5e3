# The README's Python example runs as written, from the top of the source tree
# with the build tree on PYTHONPATH, and prints what the README shows.
import os
import subprocess
import sys

from conftest import BUILD_DIR, SOURCE_DIR


def readme_block(marker):
    lines = (SOURCE_DIR / "README.md").read_text().splitlines()
    start = lines.index(marker) + 2  # the marker, then the fence
    end = lines.index("```", start)
    return lines[start:end]


def test_the_readme_example_runs_as_written_and_prints_what_it_shows(tmp_path):
    example = readme_block("<!-- python example -->")
    assert len(example) == 5
    script = tmp_path / "example.py"
    script.write_text("\n".join(example) + "\n")
    environment = dict(os.environ, PYTHONPATH=str(BUILD_DIR / "python"))
    run = subprocess.run([sys.executable, str(script)], cwd=SOURCE_DIR, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == readme_block("<!-- python output -->")


def test_the_one_line_of_the_100_year_row(tmp_path):
    command = ('import floodfreq; print(floodfreq.Data().estimate(region="A", drainage_area=10, '
               'land_slope=0.05).rows[8])')
    environment = dict(os.environ, PYTHONPATH=str(BUILD_DIR / "python"))
    run = subprocess.run([sys.executable, "-c", command], cwd=tmp_path, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.startswith("Row(return_period=100.0, discharge=")
    assert run.stdout == readme_block("<!-- python output -->")[0] + "\n"

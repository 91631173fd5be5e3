# The README's QGIS example runs as written, from a scratch copy of the top of
# the source tree (the build tree and the examples linked into it), and
# ogrinfo shows the layer that the README shows.
import os
import subprocess

from conftest import BUILD_DIR, EXAMPLES, SOURCE_DIR


def readme_lines():
    return (SOURCE_DIR / "README.md").read_text().splitlines()


def example_commands():
    """The commands of the indented block of the section "In QGIS"."""
    lines = readme_lines()
    start = lines.index("## In QGIS")
    first = next(i for i in range(start, len(lines)) if lines[i].startswith("    export "))
    end = next(i for i in range(first, len(lines)) if not lines[i].startswith("    "))
    return [line[4:] for line in lines[first:end]]


def shown_layer():
    lines = readme_lines()
    start = lines.index("<!-- qgis layer -->") + 2  # the marker, then the fence
    return lines[start:lines.index("```", start)]


def test_the_readme_example_runs_as_written_and_shows_the_layer_it_shows(tmp_path):
    commands = example_commands()
    assert commands[0].startswith("export QT_QPA_PLATFORM=offscreen")
    assert commands[-1].startswith("ogrinfo ")
    top = tmp_path / "tree"
    top.mkdir()
    (top / "build").symlink_to(BUILD_DIR)
    (top / "examples").symlink_to(EXAMPLES)
    environment = dict(os.environ, QGIS_CUSTOM_CONFIG_PATH=str(tmp_path / "profiles"))
    run = subprocess.run(["bash", "-e", "-c", "\n".join(commands)], cwd=top, env=environment,
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stdout + run.stderr
    shown = run.stdout.splitlines()
    assert shown[-len(shown_layer()):] == shown_layer()

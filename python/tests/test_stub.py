# The type stub names what the module has, no more and no less, and every
# public name of the module has a docstring.
import ast
import inspect
import pathlib
import re

import pytest

import floodfreq

STUB = ast.parse((pathlib.Path(floodfreq.__file__).parent / "__init__.pyi").read_text())


def stub_names(body):
    names = set()
    for node in body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
    return names


STUB_CLASSES = {node.name: node for node in STUB.body if isinstance(node, ast.ClassDef)}


def public_members(cls):
    if hasattr(cls, "_fields"):
        return set(cls._fields)
    return {name for name in dir(cls) if not name.startswith("_")}


def test_the_stub_names_every_public_name_of_the_module():
    public = {name for name in dir(floodfreq)
              if not name.startswith("_") and not inspect.ismodule(getattr(floodfreq, name))}
    assert public | {"__version__"} == set(floodfreq.__all__)
    assert stub_names(STUB.body) == set(floodfreq.__all__) | {"__all__"}


@pytest.mark.parametrize("name", sorted(STUB_CLASSES))
def test_each_class_of_the_stub_has_the_members_of_the_module(name):
    cls = getattr(floodfreq, name)
    stubbed = stub_names(STUB_CLASSES[name].body) - {"__init__"}
    if issubclass(cls, Exception):
        return  # the attributes of the exceptions: test_exception_attributes
    assert stubbed == public_members(cls)


def raised(call):
    with pytest.raises(floodfreq.Error) as caught:
        call()
    return caught.value


@pytest.mark.parametrize("name, call", [
    ("SiteError", lambda: floodfreq.Data().estimate(region="ZZ")),
    ("DataFileError", lambda: floodfreq.Data("/nonexistent folder")),
    ("ColumnsError", lambda: floodfreq.Data().estimate_frame({"x": [1]})),
])
def test_exception_attributes(name, call):
    error = raised(call)
    assert type(error) is getattr(floodfreq, name)
    assert set(vars(error)) == stub_names(STUB_CLASSES[name].body)


def test_the_stub_gives_the_parameters_of_the_methods():
    data_stub = {node.name: node for node in STUB_CLASSES["Data"].body
                 if isinstance(node, ast.FunctionDef)}
    frame = [a.arg for a in data_stub["estimate_frame"].args.args]
    assert frame == list(inspect.signature(floodfreq.Data.estimate_frame).parameters)
    # The compiled method's signature is the first line of its docstring.
    estimate = data_stub["estimate"].args
    compiled = re.match(r"estimate\((.*)\)", floodfreq.Data.estimate.__doc__).group(1)
    assert [a.arg for a in estimate.args] + ["**" + estimate.kwarg.arg] == [
        p.split(":")[0].strip() for p in compiled.split(",")][:-1] + ["**characteristics"]


def test_every_public_name_has_a_docstring():
    def documented(thing, where):
        assert (getattr(thing, "__doc__", None) or "").strip(), where

    for name in floodfreq.__all__:
        thing = getattr(floodfreq, name)
        if name in ("RETURN_PERIODS", "__version__"):
            continue
        documented(thing, name)
        if inspect.isclass(thing) and not issubclass(thing, Exception):
            for member in public_members(thing):
                documented(getattr(thing, member), f"{name}.{member}")
    documented(floodfreq, "the module")

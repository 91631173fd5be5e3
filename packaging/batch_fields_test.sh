#!/usr/bin/env bash
# The manual page of floodfreq-batch lists every field the program writes,
# with its type: the CSV fields after the sites file's own, in their order;
# the members of a JSON site object and of its estimates; the properties of a
# GeoJSON feature after the site's own. The names are compared with what the
# program writes, and the types of the JSON values with the page's types, for
# estimated sites and sites with an error alike. A field added to the records
# fails here until the page lists it.
#
#   batch_fields_test.sh BATCH SOURCE_DIR
. "$(dirname "$0")/../tests/test_helpers.sh"
batch=$1
source_dir=$2
page="$source_dir/packaging/floodfreq-batch.1.in"
python=/usr/bin/python3
[ -x "$python" ] || { echo "FAILED: $python is not installed"; exit 1; }

# The entries of the page's subsection $1: "NAME<TAB>TYPE" lines, the names of
# an entry one a line. An entry is ".TP", a line of names, then "TYPE: ...".
entries() {
  awk -v section=".SS $1" '
    /^\.S[SH] / { inside = ($0 == section); next }
    !inside { next }
    /^\.TP/ { state = 1; next }
    state == 1 {
      line = $0
      gsub(/\\f[BIRP]/, "", line)
      sub(/^\.[BIR]+ /, "", line)
      gsub(/"/, "", line)
      gsub(/ /, "", line)
      names = line; state = 2; next
    }
    state == 2 {
      type = $0; sub(/:.*/, "", type)
      count = split(names, name, ",")
      for (i = 1; i <= count; ++i) print name[i] "\t" type
      state = 0
    }
  ' "$page"
}

entries "CSV records" >"$scratch/csv-entries"
entries "JSON site objects" >"$scratch/json-entries"
entries "GeoJSON features" >"$scratch/geojson-entries"
for form in csv json geojson; do
  [ -s "$scratch/$form-entries" ] || fail "the page lists no fields of the $form records"
done

# The types a page may give: in CSV what the text holds, in JSON the value's.
bad=$(cut -f2 "$scratch/csv-entries" | grep -vxE 'integer|number, (whole|[0-9] decimals?)|code|codes|text|boolean')
[ -z "$bad" ] || fail "CSV types the page may not give: $bad"
bad=$(cut -f2 "$scratch/json-entries" "$scratch/geojson-entries" |
  grep -vxE '(string|integer|number|object|array|boolean)( or null)?')
[ -z "$bad" ] || fail "JSON types the page may not give: $bad"

# CSV: the header after the sites file's own columns, for estimated sites and
# error records.
sites="$source_dir/batch/tests/fixtures/malformed_sites.csv"
"$batch" --data "$source_dir/examples" "$sites" 2>/dev/null | head -n 1 | tr -d '\r' | tr ',' '\n' |
  tail -n +"$(($(head -n 1 "$sites" | tr ',' '\n' | wc -l) + 1))" >"$scratch/csv-written"
cut -f1 "$scratch/csv-entries" >"$scratch/csv-listed"
diff -u "$scratch/csv-listed" "$scratch/csv-written" ||
  fail "the CSV fields written (+) are not those the page lists (-)"

# JSON and GeoJSON: names in order and the types of every value written.
"$batch" --data "$source_dir/examples" --format json "$sites" >"$scratch/records.json" 2>/dev/null
"$batch" --data "$source_dir/examples" --format geojson "$source_dir/examples/crossings.csv" \
  >"$scratch/records.geojson" 2>/dev/null
"$python" - "$scratch/json-entries" "$scratch/records.json" "$scratch/geojson-entries" \
  "$scratch/records.geojson" "$source_dir/examples/crossings.csv" <<'EOF' || fail "the JSON forms differ from the page (above)"
import json, re, sys

def entries(path):
    with open(path) as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]

def json_type(value):
    if value is None: return "null"
    if isinstance(value, bool): return "boolean"
    if isinstance(value, int): return "integer"
    if isinstance(value, float): return "number"
    if isinstance(value, str): return "string"
    if isinstance(value, list): return "array"
    return "object"

def allowed(page_type):
    kinds = set(page_type.split(" or "))
    if "number" in kinds: kinds.add("integer")
    return kinds

failures = []
def check(names_written, listed, objects, what):
    names_listed = [name for name, _ in listed]
    if names_written != names_listed:
        failures.append(f"{what}: written {names_written}, the page lists {names_listed}")
    types = dict(listed)
    for obj in objects:
        for name, value in obj.items():
            if name in types and json_type(value) not in allowed(types[name]):
                failures.append(f"{what}: {name} is {json_type(value)}, the page says {types[name]}")

json_listed = entries(sys.argv[1])
document = json.load(open(sys.argv[2]))
if list(document) != ["program", "data", "sample_data", "sites"]:
    failures.append(f"the JSON document's members are {list(document)}")
sites = document["sites"]
estimates = [e for s in sites for e in s["estimates"]]
if not estimates or all(s["error"] is None for s in sites):
    failures.append("the JSON sample has no estimated site or no site with an error")
site_names = list(sites[0])
check(site_names, json_listed[:len(site_names)], sites, "JSON site objects")
check(list(estimates[0]), json_listed[len(site_names):], estimates, "JSON estimates")

geojson_listed = entries(sys.argv[3])
features = json.load(open(sys.argv[4]))["features"]
own = open(sys.argv[5]).readline().rstrip("\r\n").split(";")
# A column named like a property (Region beside region) is carried as input_Region.
own += ["input_" + name for name in own]
def pattern(name):
    return re.sub(r"^q[0-9_]+?(_lo90|_hi90)?$", lambda m: "qT" + (m.group(1) or ""), name)
properties = [{pattern(k): v for k, v in f["properties"].items() if k not in own} for f in features]
check(list(dict.fromkeys(pattern(k) for k in features[0]["properties"] if k not in own)),
      geojson_listed, properties, "GeoJSON properties")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
EOF
finish

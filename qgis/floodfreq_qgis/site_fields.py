"""Which field of a layer gives each column of a table of sites: the field its
parameter names, or else the one whose name the sites file's header rule
matches to the column's name (floodfreq-batch's rule, from the module)."""

from dataclasses import dataclass

import floodfreq
from floodfreq import _floodfreq


@dataclass(frozen=True)
class SiteColumn:
    """A column of a table of sites and the algorithm's parameter that names its field."""

    name: str
    parameter: str
    description: str
    required: bool = False


def site_columns():
    """The columns a layer's fields may give, in the order of their parameters: the site's
    identifier, the region, every characteristic of the regions (drainage area first) and
    the station."""
    codes = ", ".join(region.code for region in floodfreq.regions())
    columns = [SiteColumn("site", "SITE", "Site identifier, which names its report page"),
               SiteColumn("region", "REGION", f"Region ({codes}; or shares such as PR=70+WC=30)",
                          required=True)]
    seen = set()
    for region in floodfreq.regions():
        for characteristic in region.characteristics:
            if characteristic.name in seen:
                continue
            seen.add(characteristic.name)
            unit = f", {characteristic.unit}" if characteristic.unit else ""
            columns.append(
                SiteColumn(characteristic.name, characteristic.name.upper(),
                           f"{characteristic.label[:1].upper()}{characteristic.label[1:]}{unit}",
                           required=characteristic.name == "drainage_area"))
    columns.append(SiteColumn("station", "STATION",
                              "Gaging station on the same stream, for the proximity adjustment"))
    return columns


class FieldChoiceError(ValueError):
    """A field parameter that names no field of the layer, or a column that no field or
    more than one field could give."""


def chosen_fields(field_names, chosen, columns, shares_field=None):
    """The layer's field (its index in `field_names`) that gives each column, by column
    name: chosen[parameter] when given, else the one field whose name matches the column's,
    None when none does. `shares_field`, when given, gives the region where the region
    field does not, so that a region field is then not needed."""
    keys = [_floodfreq._column_key(name) for name in field_names]
    fields = {}
    for column in columns:
        name = chosen.get(column.parameter)
        if name:
            fields[column.name] = _named_field(field_names, name, column.parameter)
            continue
        matches = [i for i, key in enumerate(keys) if key == column.name]
        if len(matches) > 1:
            both = " and ".join(f'"{field_names[i]}"' for i in matches)
            raise FieldChoiceError(f"the fields {both} could each give {column.name}: "
                                   f"name one with {column.parameter}=FIELD")
        needed = column.required and not (column.name == "region" and shares_field)
        if not matches and needed:
            raise FieldChoiceError(f"no field of the layer is named {column.name}: name the "
                                   f"field that gives it with {column.parameter}=FIELD "
                                   f"(the layer's fields: {_listed(field_names)})")
        fields[column.name] = matches[0] if matches else None
    return fields


def shares_field_index(field_names, name, parameter):
    """The index of the region-shares field `name`, None when not given."""
    return _named_field(field_names, name, parameter) if name else None


def _named_field(field_names, name, parameter):
    if name in field_names:
        return field_names.index(name)
    raise FieldChoiceError(f'{parameter}: the layer has no field "{name}" '
                           f"(its fields: {_listed(field_names)})")


def _listed(field_names):
    return ", ".join(field_names) if field_names else "none"

#!/usr/bin/env python3
"""Reads the first worksheet of an .xlsx file with openpyxl and prints it as JSON: its size,
every cell (kind, text, bold, number format), the merged ranges, the column widths and the
frozen pane. Numbers are written with 17 significant digits, dates as YYYY-MM-DD (and
HH:MM:SS when they carry a time). Exits 1 with the reason on stderr when the file cannot be
read."""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell_of(cell):
    value = cell.value
    if value is None:
        kind, text = "null", ""
    elif isinstance(value, bool):
        kind, text = "text", str(value)
    elif isinstance(value, int):
        kind, text = "int", str(value)
    elif isinstance(value, float):
        kind, text = "double", "%.17g" % value
    elif isinstance(value, datetime.datetime):
        if value.time() == datetime.time(0):
            kind, text = "date", value.strftime("%Y-%m-%d")
        else:
            kind, text = "datetime", value.strftime("%Y-%m-%d %H:%M:%S")
    elif isinstance(value, datetime.date):
        kind, text = "date", value.strftime("%Y-%m-%d")
    else:
        kind, text = "text", str(value)
    return {"kind": kind, "text": text, "bold": bool(cell.font and cell.font.b),
            "format": cell.number_format}


def main(path):
    book = openpyxl.load_workbook(path)
    if len(book.worksheets) != 1:
        raise ValueError("sheets: %d" % len(book.worksheets))
    sheet = book.worksheets[0]
    empty = not any(c.value is not None for row in sheet.iter_rows() for c in row)
    rows = 0 if empty else sheet.max_row
    columns = 0 if empty else sheet.max_column
    cells = [[cell_of(sheet.cell(row=r, column=c)) for c in range(1, columns + 1)]
             for r in range(1, rows + 1)]
    widths = []
    for c in range(1, columns + 1):
        dimension = sheet.column_dimensions.get(get_column_letter(c))
        widths.append(dimension.width if dimension is not None and dimension.customWidth else 0)
    json.dump({"sheet": sheet.title, "rows": rows, "columns": columns, "cells": cells,
               "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
               "widths": widths, "freeze": sheet.freeze_panes or ""}, sys.stdout)


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Exception as failure:  # every failure is the test's finding
        print("%s: %s" % (type(failure).__name__, failure), file=sys.stderr)
        sys.exit(1)

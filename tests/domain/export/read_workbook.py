"""Reports what openpyxl reads from a workbook, as JSON on standard output."""
import json
import sys
import warnings

import openpyxl

warnings.simplefilter("ignore")
book = openpyxl.load_workbook(sys.argv[1])
report = {"sheets": book.sheetnames, "active": book.active.title, "cells": {}, "validations": {}}
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None or cell.has_style:
                cells[cell.coordinate] = {"value": cell.value, "bold": bool(cell.font.b),
                                          "type": cell.data_type}
    report["cells"][sheet.title] = cells
    report["validations"][sheet.title] = len(sheet.data_validations.dataValidation)
json.dump(report, sys.stdout, ensure_ascii=False, default=str)

"""Reports every sheet of a workbook as openpyxl reads it, as JSON on standard output.

{"active": title, "sheets": {title: rows}}; each cell is a number, a text, null,
or {"date": "YYYY-MM-DD"} for a date.
"""
import datetime
import json
import sys
import warnings

import openpyxl

warnings.simplefilter("ignore")
book = openpyxl.load_workbook(sys.argv[1])


def value(cell):
    if isinstance(cell.value, datetime.datetime):
        return {"date": cell.value.date().isoformat()}
    return cell.value


report = {
    "active": book.active.title,
    "order": book.sheetnames,
    "sheets": {sheet.title: [[value(cell) for cell in row] for row in sheet.iter_rows()]
               for sheet in book.worksheets},
}
json.dump(report, sys.stdout, ensure_ascii=False)

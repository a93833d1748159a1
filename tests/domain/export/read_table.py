"""Reports the active sheet of a workbook as openpyxl reads it, as JSON on standard output.

Each cell is a number, a text, null, or {"date": "YYYY-MM-DD"} for a date.
"""
import datetime
import json
import sys
import warnings

import openpyxl

warnings.simplefilter("ignore")
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active


def value(cell):
    if isinstance(cell.value, datetime.datetime):
        return {"date": cell.value.date().isoformat()}
    return cell.value


rows = [[value(cell) for cell in row] for row in sheet.iter_rows()]
header = [cell for cell in sheet[1] if cell.value is not None]
report = {
    "sheets": book.sheetnames,
    "title": sheet.title,
    "frozen": sheet.freeze_panes,
    "filter": sheet.auto_filter.ref,
    "header_bold": bool(header) and all(cell.font.b for cell in header),
    "rows": rows,
}
json.dump(report, sys.stdout, ensure_ascii=False)

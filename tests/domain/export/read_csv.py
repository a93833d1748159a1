"""Parses a CSV export with Python's csv module and prints its rows as JSON."""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as handle:
    rows = list(csv.reader(handle, delimiter=";", strict=True))
json.dump(rows, sys.stdout, ensure_ascii=False)

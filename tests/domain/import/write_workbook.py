"""Writes a breeder-like workbook with openpyxl, an independent writer of the
format: shared strings, numbers, dates and times, booleans, blanks, a skipped
row and a sheet before the birds."""
import datetime
import sys

from openpyxl import Workbook

book = Workbook()
notes = book.active
notes.title = "Notas"
notes["A1"] = "Lista de 2024"
birds = book.create_sheet("Aves")
birds.append(["Anilha", "Nome", "Sexo", "Data de nascimento", "Preço", "Vivo", "Obs"])
birds.append(["PT-001", "Zé Açor", "1.0", datetime.date(2024, 3, 5), 12.5, True, None])
birds.append([123456, None, "0.1", datetime.datetime(2023, 12, 31, 18, 45), 7, False, "ok"])
# Row 4 stays empty; row 5 has a value in G only.
birds["G5"] = "só notas"
birds["A6"] = "PT-003"
birds["D6"] = 45356
birds["D6"].number_format = "dd/mm/yyyy"
birds["E6"] = 0.1 + 0.2
book.save(sys.argv[1])

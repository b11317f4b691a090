#!/usr/bin/python3
"""Reads the first sheet of an .xls or .xlsx file and prints it as JSON: rows of [type, value] cells,
dates as ISO text, and the merged ranges."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=sys.argv[1].lower().endswith('.xls'))
sheet = book.sheet_by_index(0)
names = {xlrd.XL_CELL_EMPTY: 'empty', xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number',
         xlrd.XL_CELL_DATE: 'date', xlrd.XL_CELL_BOOLEAN: 'bool', xlrd.XL_CELL_BLANK: 'empty'}
rows = []
for r in range(sheet.nrows):
    row = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        kind = names.get(cell.ctype, str(cell.ctype))
        value = cell.value
        if kind == 'date':
            y, mo, d, h, mi, s = xlrd.xldate_as_tuple(value, book.datemode)
            value = '%04d-%02d-%02dT%02d:%02d:%02d' % (y, mo, d, h, mi, s)
        elif kind == 'bool':
            value = bool(value)
        row.append([kind, value])
    rows.append(row)
print(json.dumps({'rows': rows, 'merged': [list(m) for m in sheet.merged_cells], 'sheet': sheet.name}))

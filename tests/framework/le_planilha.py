#!/usr/bin/python3
"""Reads the first sheet of an .xls or .xlsx file and prints it as JSON: rows of [type, value] cells,
dates as ISO text (by the format's own 1900 calendar, which counts a 29 February 1900), the number format of
every cell, and the merged ranges."""
import datetime
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

import xlrd

path = sys.argv[1]
xlsx = not path.lower().endswith('.xls')
book = xlrd.open_workbook(path, formatting_info=not xlsx)
sheet = book.sheet_by_index(0)
names = {xlrd.XL_CELL_EMPTY: 'empty', xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number',
         xlrd.XL_CELL_DATE: 'date', xlrd.XL_CELL_BOOLEAN: 'bool', xlrd.XL_CELL_BLANK: 'empty'}


def date_text(serial):
    # serial 1 is 1900-01-01 and 60 the fictitious 1900-02-29; from 61 on, days since 1899-12-30
    days = int(serial)
    seconds = round((serial - days) * 86400)
    if days == 60:
        day = '1900-02-29'
    else:
        base = datetime.date(1899, 12, 31) if days < 60 else datetime.date(1899, 12, 30)
        day = (base + datetime.timedelta(days=days)).isoformat()
    return '%sT%02d:%02d:%02d' % (day, seconds // 3600, seconds // 60 % 60, seconds % 60)


def xlsx_formats():
    """Number format code of every cell, by its style, read from the package itself."""
    ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
    with zipfile.ZipFile(path) as z:
        styles = ET.fromstring(z.read('xl/styles.xml'))
        sheet_xml = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
    codes = {0: 'General', 14: 'mm-dd-yy', 22: 'm/d/yy h:mm'}
    for f in styles.findall('m:numFmts/m:numFmt', ns):
        codes[int(f.get('numFmtId'))] = f.get('formatCode')
    xfs = [int(x.get('numFmtId', '0')) for x in styles.findall('m:cellXfs/m:xf', ns)]
    out = {}
    for c in sheet_xml.iter('{%s}c' % ns['m']):
        m = re.match(r'([A-Z]+)(\d+)$', c.get('r'))
        col = 0
        for ch in m.group(1):
            col = col * 26 + ord(ch) - 64
        out[(int(m.group(2)) - 1, col - 1)] = codes.get(xfs[int(c.get('s', '0'))], '?')
    return out


formats_xlsx = xlsx_formats() if xlsx else None
rows, formats = [], []
for r in range(sheet.nrows):
    row, frow = [], []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        kind = names.get(cell.ctype, str(cell.ctype))
        value = cell.value
        if kind == 'date':
            value = date_text(value)
        elif kind == 'bool':
            value = bool(value)
        row.append([kind, value])
        if xlsx:
            frow.append(formats_xlsx.get((r, c), 'General'))
        else:
            frow.append(book.format_map[book.xf_list[cell.xf_index].format_key].format_str)
    rows.append(row)
    formats.append(frow)
print(json.dumps({'rows': rows, 'formats': formats, 'merged': [list(m) for m in sheet.merged_cells],
                  'sheet': sheet.name}))

/*
 * Copies the open query behind a grid into a spreadsheet file, .xlsx through libxlsxwriter or .xls
 * as hand-built BIFF8 records that libgsf wraps in an OLE2 container. TabelaDoGrid turns the grid
 * into a table of headings, bands, a row count and callbacks; GravaXlsx or GravaXls then walks
 * that table row by row and pulls the cells through the callbacks. Those callbacks hold a plain
 * pointer to the query, so it has to stay open and unchanged until the writer returns. For a cell,
 * the writers ask first for a differing displayed text and later for the typed value; GravaXlsx
 * tries the server's raw text in between. Both return false when the progress callback asks to
 * stop, and throw on failure.
 */
#include "U_ExportaPlanilha.h"

#include "DbError.h"
#include "Formats.h"
#include "U_BibliotecaAdiada.h"
#include "U_DBGrid.h"
#include "U_GridView.h"

#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <xlsxwriter.h>

namespace {

// libxlsxwriter and libgsf are opened at the first export
#define FUNCOES_XLSX(X)                                                                                                \
    X(workbook_new_opt)                                                                                                \
    X(workbook_add_worksheet)                                                                                          \
    X(workbook_add_format)                                                                                             \
    X(workbook_close) X(format_set_bold) X(format_set_align) X(format_set_num_format) X(lxw_strerror)                  \
        X(worksheet_merge_range) X(worksheet_write_string) X(worksheet_set_column) X(worksheet_write_number)           \
            X(worksheet_write_boolean)
BALANCAO_BIBLIOTECA_ADIADA(TFuncoesXlsx, xlsx, BALANCAO_SONAME_XLSXWRITER, FUNCOES_XLSX)

// g_object_unref and g_error_free through libgsf, which depends on their libraries
#define FUNCOES_GSF(X)                                                                                                 \
    X(gsf_init)                                                                                                        \
    X(gsf_output_stdio_new)                                                                                            \
    X(gsf_outfile_msole_new)                                                                                           \
    X(gsf_outfile_new_child) X(gsf_output_write) X(gsf_output_close) X(g_object_unref) X(g_error_free)
BALANCAO_BIBLIOTECA_ADIADA(TGsf, gsf, BALANCAO_SONAME_GSF, FUNCOES_GSF)

constexpr int passoProgresso = 200;

// A text as a cell holds it: cut at its limit, counted when cut.
QString corta(const QString &texto, int &cortes)
{
    if (texto.size() <= MaxCaracteresCelula)
        return texto;
    // The caller's counter runs across the whole export and reaches the user of the writers
    // through their cortados argument.
    ++cortes;
    return texto.left(MaxCaracteresCelula);
}

// Decides which columns take the numeric path in both writers. A type that is neither listed here,
// nor a date, nor a boolean ends up as text.
bool ehNumero(TFieldType t)
{
    return t == ftFloat || t == ftInteger;
}

// Covers both a null from the database and the invalid variant that TabelaDoGrid hands out for a
// column without a field. The writers leave such a cell unwritten.
bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

namespace {

// The 1900 date system of the spreadsheet formats: serial 1 is 1 January 1900 and serial 60 the format's own
// 29 February 1900, so days from 1 March 1900 count from 30 December 1899 and earlier ones from the day after.
// NaN for a date the format cannot hold.
double serial(const QDate &data, int msecs)
{
    static const QDate epoch(1899, 12, 30);
    static const QDate primeiro(1900, 1, 1);
    static const QDate marco(1900, 3, 1);
    static const QDate ultimo(9999, 12, 31);
    // An invalid date has to be caught before the day count below, which would otherwise give a
    // plausible but meaningless number.
    if (!data.isValid() || data < primeiro || data > ultimo)
        return qQNaN();
    // 1 January 1900 is 2 days after the epoch, less 1 gives serial 1; 28 February 1900 gives 60 -
    // 1 = 59; 1 March 1900 gives 61 with nothing taken off. Serial 60 is thus skipped, as no real
    // date matches it.
    const qint64 dias = epoch.daysTo(data) - (data < marco ? 1 : 0);
    // The time of day is the fraction of a day: noon is 43200000 / 86400000 = 0.5.
    return double(dias) + msecs / 86400000.0;
}

} // namespace

// Uses the date and time as the value shows them, without converting between time zones. An
// invalid value or one outside 1900 to 9999 comes back as NaN, which callers must test before
// writing a number.
double SerialExcel(const QDateTime &value)
{
    return serial(value.date(), value.time().msecsSinceStartOfDay());
}

// Parses by fixed positions and returns false for any other shape, so that the caller can fall
// back to the typed value. The outputs are meaningful only when it returns true.
bool SerialDoTexto(const char *s, size_t n, double &valor, bool &soData)
{
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS[.ffffff]", as the server writes dates and timestamps without zone
    auto digitos = [s](size_t de, size_t quantos, int &v) {
        // Reads a fixed run of digits without checking the length, so the tests that call it must
        // establish first that the text is long enough.
        v = 0;
        for (size_t i = de; i < de + quantos; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    int a, m, d, h = 0, mi = 0, se = 0, ms = 0;
    // The length test comes first because the short-circuit keeps the indexed reads after it
    // inside the text.
    if (n < 10 || s[4] != '-' || s[7] != '-' || !digitos(0, 4, a) || !digitos(5, 2, m) || !digitos(8, 2, d))
        return false;
    if (n > 10) {
        // Lengths 11 to 18 are refused here: a time must come complete with its seconds.
        if (n < 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':' || !digitos(11, 2, h) || !digitos(14, 2, mi)
            || !digitos(17, 2, se))
            return false;
        if (n > 19) {
            if (s[19] != '.')
                return false;
            int f = 0;
            for (size_t i = 20; i < n; ++i) {
                if (s[i] < '0' || s[i] > '9')
                    return false;
                // Digits past the third are still checked but dropped, so the fraction is cut to
                // milliseconds and not rounded: .123987 gives 123.
                if (i < 23)
                    f = f * 10 + (s[i] - '0');
            }
            // Scales a short fraction to milliseconds by its digit count: .5 has n = 21 and gives
            // 5 * 100 = 500, .25 has n = 22 and gives 25 * 10 = 250, and three or more digits are
            // already in milliseconds.
            ms = n >= 23 ? f : f * (n == 21 ? 100 : 10);
        }
    }
    const QTime hora(h, mi, se, ms);
    const QDate data(a, m, d);
    // The digits may still spell an impossible value such as month 13 or hour 24, which Qt reports
    // as invalid.
    if (!data.isValid() || !hora.isValid())
        return false;
    valor = serial(data, hora.msecsSinceStartOfDay());
    // A timestamp at exactly midnight also counts as a date alone, the same rule FormatoExcel
    // applies to typed values.
    soData = hora == QTime(0, 0);
    // A real date outside 1900 to 9999 gets this far and is refused here, since serial gave NaN
    // for it.
    return !std::isnan(valor);
}

// The column's own format wins. Without one, a date column is formatted by the value itself, so
// two cells of one column can get different patterns. An empty result, as for text and booleans,
// means the default cell format to both writers.
QString FormatoExcel(TFieldType tipo, const QString &formato, const QDateTime &valor)
{
    if (ehNumero(tipo))
        return SpreadsheetNumberFormat(formato);
    if (tipo == ftDateTime) {
        if (!formato.isEmpty())
            return SpreadsheetDateFormat(formato);
        return valor.isValid() && valor.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                              : QStringLiteral("dd/mm/yyyy hh:mm:ss");
    }
    return QString();
}

// Gives the grid's text for values that a numeric cell cannot hold, such as NaN, infinity or a
// date before 1900. A numeric or date column whose value has an unexpected type falls through to
// the plain conversion at the end.
QString TextoDaGrade(const TTabelaExportacao::Coluna &coluna, const QVariant &valor)
{
    if (vazio(valor))
        return QString();
    if (ehNumero(coluna.tipo) && valor.canConvert<double>())
        return FormatFloat(coluna.formato, valor.toDouble());
    if (coluna.tipo == ftDateTime && valor.typeId() == QMetaType::QDateTime)
        return coluna.formato.isEmpty() ? DateTimeToStr(valor.toDateTime())
                                        : FormatDateTime(coluna.formato, valor.toDateTime());
    return TField::variantToString(valor);
}

// Accepts the two grid kinds and throws for another widget. A grid without an open query gives a
// table to which no columns were added, not an error.
TTabelaExportacao TabelaDoGrid(QWidget *grid)
{
    TTabelaExportacao t;
    if (auto *g = qobject_cast<TDBGrid *>(grid)) {
        TQuery *q = g->DataSource();
        if (!q || !q->Active())
            return t;
        QList<int> fields;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            const TColumn c = g->Column(i);
            const TField *f = q->FindField(c.FieldName);
            // A column bound to no field is left out here, while the grid view branch below keeps
            // it as an empty column.
            if (!f)
                continue;
            t.colunas.append({c.Title, f->DataType(), f->DisplayFormat(), -1});
            // Must be appended in step with t.colunas, because the callbacks look up the field by
            // the column's position in the table. A skipped column must be missing from both
            // lists.
            fields << f->Index();
        }
        t.linhas = q->RecordCount();
        // The field list is captured by value and the query by pointer: moving columns in the grid
        // later does not disturb the export, but closing the query does.
        t.valor = [q, fields](int row, int col) { return q->cellValue(row, fields.at(col)); };
        t.textoServidor = [q, fields](int row, int col, const char *&text) {
            return q->cellServerText(row, fields.at(col), text);
        };
        return t;
    }
    if (auto *v = qobject_cast<TGridTableView *>(grid)) {
        TQuery *q = v->DataSource();
        if (!q || !q->Active())
            return t;
        auto *banded = qobject_cast<TGridBandedTableView *>(v);
        QList<int> bandMap;
        if (banded) {
            for (int b = 0; b < banded->BandCount(); ++b) {
                // Translates a band's index in the grid into its index among the visible ones,
                // taking the size before the caption is appended. With the second of three bands
                // hidden, bandMap is 0, -1, 1.
                bandMap << (banded->Band(b)->Visible() ? int(t.bandas.size()) : -1);
                if (banded->Band(b)->Visible())
                    t.bandas << banded->Band(b)->Caption();
            }
        }
        QList<int> fields;
        for (TGridColumn *c : v->VisibleColumns()) {
            const TField *f = q->FindField(c->FieldName());
            // A column whose band is hidden or out of range is still exported, with -1 so that no
            // band heading spans it on its account.
            const int band =
                banded && c->BandIndex() >= 0 && c->BandIndex() < bandMap.size() ? bandMap.at(c->BandIndex()) : -1;
            // A column without a field keeps its heading and place; index -1 makes the callbacks
            // below return no value for it.
            t.colunas.append({c->Caption(), f ? f->DataType() : ftString, f ? f->DisplayFormat() : QString(), band});
            fields << (f ? f->Index() : -1);
        }
        t.linhas = q->RecordCount();
        t.valor = [q, fields](int row, int col) {
            return fields.at(col) < 0 ? QVariant() : q->cellValue(row, fields.at(col));
        };
        t.textoServidor = [q, fields](int row, int col, const char *&text) {
            return fields.at(col) >= 0 && q->cellServerText(row, fields.at(col), text);
        };
        // the columns whose display hook may show something else than the value
        QList<std::function<QString(int, const QString &)>> ganchos;
        bool algum = false;
        for (TGridColumn *c : v->VisibleColumns()) {
            // Check box columns get an empty hook so that their value is exported, not the text
            // their hook would give. The list stays parallel to fields, since both loops walk
            // VisibleColumns in the same order.
            ganchos << (c->isCheckBox() ? nullptr : c->OnGetText);
            algum = algum || ganchos.last();
        }
        // Without any hook the callback stays unset, which spares the writers a call for each
        // cell.
        if (algum) {
            t.textoExibido = [q, fields, ganchos](int row, int col, QString &texto) {
                if (!ganchos.at(col) || fields.at(col) < 0)
                    return false;
                const QString valor = q->cellDisplayText(row, fields.at(col));
                texto = ganchos.at(col)(row, valor);
                // False means the hook changed nothing, so the cell can still go out as a real
                // number or date. If the hook turns 1 into Open, the result is true and the cell
                // becomes text; if it returns an empty text for a non-empty one, the cell stays
                // blank.
                return texto != valor;
            };
        }
        return t;
    }
    throw Exception(QCoreApplication::translate("TExportacaoTextos", "O componente não é um grid exportável"));
}

// ---- .xlsx

namespace {

// Owns the workbook; the sheet and formats belong to it and are released with it, so their
// pointers must not be used after close(). On an exception or a cancelled export the destructor
// closes the book instead and ignores the result, since it must not throw.
class TXlsx
{
public:
    explicit TXlsx(const QString &arquivo)
        : m_path(arquivo.toLocal8Bit())
    {
        lxw_workbook_options options {};
        // Keeps the whole sheet in memory until the workbook is closed, so cells need not arrive
        // in row order, at the price of memory that grows with the grid.
        options.constant_memory = LXW_FALSE;
        m_book = xlsx().workbook_new_opt(m_path.constData(), &options);
        if (!m_book)
            throw Exception(QCoreApplication::translate("TExportacaoTextos", "Não foi possível criar a planilha"));
        m_sheet = xlsx().workbook_add_worksheet(m_book, nullptr);
        m_bold = xlsx().workbook_add_format(m_book);
        xlsx().format_set_bold(m_bold);
        xlsx().format_set_align(m_bold, LXW_ALIGN_CENTER);
    }
    ~TXlsx()
    {
        if (m_book)
            xlsx().workbook_close(m_book);
    }

    // Returns one shared format for each distinct pattern, however many columns use it. The null
    // for an empty pattern is what libxlsxwriter takes as no format.
    lxw_format *numberFormat(const QString &pattern)
    {
        if (pattern.isEmpty())
            return nullptr;
        auto it = m_formats.constFind(pattern);
        if (it != m_formats.constEnd())
            return it.value();
        lxw_format *f = xlsx().workbook_add_format(m_book);
        xlsx().format_set_num_format(f, pattern.toUtf8().constData());
        m_formats.insert(pattern, f);
        return f;
    }

    void close()
    {
        lxw_workbook *book = m_book;
        // Cleared before the call because workbook_close frees the book even when it fails. The
        // throw below would otherwise lead the destructor to close it a second time.
        m_book = nullptr;
        const lxw_error e = xlsx().workbook_close(book);
        if (e != LXW_NO_ERROR)
            throw Exception(QCoreApplication::translate("TExportacaoTextos", "Não foi possível gravar a planilha: %1")
                                .arg(QString::fromUtf8(xlsx().lxw_strerror(e))));
    }

    lxw_worksheet *sheet() const { return m_sheet; }
    lxw_format *bold() const { return m_bold; }

private:
    QByteArray m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    QHash<QString, lxw_format *> m_formats;
};

// Turns the library's error code into an exception. Unwinding out of GravaXlsx then closes the
// workbook through TXlsx.
void check(lxw_error e)
{
    if (e != LXW_NO_ERROR)
        throw Exception(QCoreApplication::translate("TExportacaoTextos", "Erro ao gravar a planilha: %1")
                            .arg(QString::fromUtf8(xlsx().lxw_strerror(e))));
}

} // namespace

// Returns true once the file is written and false when the progress callback stops it. In the
// latter case, and on an exception, cortados is left untouched.
bool GravaXlsx(const TTabelaExportacao &tabela, const QString &arquivo, const TProgresso &progresso, int *cortados)
{
    int cortes = 0;
    constexpr int maxRows = 1048576;
    // One row for the column titles and one more when there are bands, so a banded grid can have
    // at most 1048576 - 2 = 1048574 data rows.
    const int header = (tabela.bandas.isEmpty() ? 0 : 1) + 1;
    if (tabela.linhas + header > maxRows)
        throw Exception(QCoreApplication::translate("TExportacaoTextos",
                                                    "O grid tem linhas demais para o formato XLSX (máximo %1).")
                            .arg(maxRows - header));
    TXlsx x(arquivo);
    lxw_worksheet *ws = x.sheet();
    lxw_row_t row = 0;
    if (!tabela.bandas.isEmpty()) {
        for (int b = 0; b < tabela.bandas.size(); ++b) {
            // Finds the leftmost and rightmost column of the band: columns 2, 3 and 4 give first 2
            // and last 4. A band without exported columns leaves first at -1 and gets no heading.
            int first = -1, last = -1;
            for (int c = 0; c < tabela.colunas.size(); ++c) {
                if (tabela.colunas.at(c).banda == b) {
                    first = first < 0 ? c : first;
                    last = c;
                }
            }
            if (first < 0)
                continue;
            const QByteArray caption = tabela.bandas.at(b).toUtf8();
            // The library refuses to merge a single cell, so a band over one column is written as
            // a plain string.
            if (last > first)
                check(xlsx().worksheet_merge_range(
                    ws, 0, lxw_col_t(first), 0, lxw_col_t(last), caption.constData(), x.bold()));
            else
                check(xlsx().worksheet_write_string(ws, 0, lxw_col_t(first), caption.constData(), x.bold()));
        }
        ++row;
    }
    for (int c = 0; c < tabela.colunas.size(); ++c) {
        const QByteArray title = tabela.colunas.at(c).titulo.toUtf8();
        check(xlsx().worksheet_write_string(ws, row, lxw_col_t(c), title.constData(), x.bold()));
        // The width follows the title's length in UTF-8 bytes plus 4, held between 8 and 60: a
        // 3-byte title gives 7, raised to 8, and a 70-byte one gives 74, lowered to 60. An
        // accented letter counts as two.
        xlsx().worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qBound(8, int(title.size()) + 4, 60), nullptr);
    }
    ++row;
    // Cell formats of each column, made once: a date column without a format of its own takes the date or the
    // date-and-time pattern by its value.
    struct Formatos
    {
        lxw_format *numero = nullptr, *data = nullptr, *dataHora = nullptr;
        bool texto = false, ehNumero = false, ehData = false;
    };
    QList<Formatos> formatos;
    for (const TTabelaExportacao::Coluna &col : tabela.colunas) {
        Formatos f;
        if (ehNumero(col.tipo)) {
            f.ehNumero = true;
            f.numero = x.numberFormat(FormatoExcel(col.tipo, col.formato));
        } else if (col.tipo == ftDateTime) {
            f.ehData = true;
            // Midnight and one o'clock are sample values that draw the two default patterns out of
            // FormatoExcel. With a format of the column's own, both calls give the same cached
            // pointer.
            f.data = x.numberFormat(FormatoExcel(col.tipo, col.formato, QDate(2000, 1, 1).startOfDay()));
            f.dataHora = x.numberFormat(FormatoExcel(col.tipo, col.formato, QDateTime(QDate(2000, 1, 1), QTime(1, 0))));
        } else {
            // Booleans and other types leave the three flags false, so they skip the server's text
            // and go by the typed value.
            f.texto = col.tipo == ftString || col.tipo == ftMemo;
        }
        formatos << f;
    }
    for (int r = 0; r < tabela.linhas; ++r, ++row) {
        for (int c = 0; c < tabela.colunas.size(); ++c) {
            const TTabelaExportacao::Coluna &col = tabela.colunas.at(c);
            const Formatos &f = formatos.at(c);
            // what the grid shows instead of the value, nothing where it shows nothing
            if (tabela.textoExibido) {
                QString exibido;
                // True with an empty text means the grid deliberately shows nothing, so the cell
                // is skipped and its value is not written either.
                if (tabela.textoExibido(r, c, exibido)) {
                    if (!exibido.isEmpty()) {
                        const QByteArray text = corta(exibido, cortes).toUtf8();
                        check(xlsx().worksheet_write_string(ws, row, lxw_col_t(c), text.constData(), nullptr));
                    }
                    continue;
                }
            }
            // text and numbers straight from the server's text, without a conversion on the way
            const char *bruto = nullptr;
            if ((f.texto || f.ehNumero || f.ehData) && tabela.textoServidor && tabela.textoServidor(r, c, bruto)) {
                // Null and empty text both leave the cell blank, whatever the column type.
                if (!bruto || !*bruto)
                    continue;
                const size_t n = std::strlen(bruto);
                // n counts UTF-8 bytes, which are at least as many as the characters, so a text
                // within the limit here needs no cut. A longer one goes on to the typed path,
                // where corta measures characters.
                if (f.texto && n <= size_t(MaxCaracteresCelula)) {
                    check(xlsx().worksheet_write_string(ws, row, lxw_col_t(c), bruto, nullptr));
                    continue;
                }
                double d = 0;
                if (f.ehNumero) {
                    const auto [fim, ec] = std::from_chars(bruto, bruto + n, d);
                    // The whole text must be consumed and the result finite. Anything else, such
                    // as NaN, falls through to the typed value below, which may end up as text.
                    if (ec == std::errc() && fim == bruto + n && std::isfinite(d)) {
                        check(xlsx().worksheet_write_number(ws, row, lxw_col_t(c), d, f.numero));
                        continue;
                    }
                }
                bool soData = false;
                if (f.ehData && SerialDoTexto(bruto, n, d, soData)) {
                    check(xlsx().worksheet_write_number(ws, row, lxw_col_t(c), d, soData ? f.data : f.dataHora));
                    continue;
                }
            }
            const QVariant v = tabela.valor(r, c);
            if (vazio(v))
                continue;
            // Zero stands in for cells that are not numbers or dates, so the test below can check
            // both variables without first asking for the type.
            const double numero = ehNumero(col.tipo) && v.canConvert<double>() ? v.toDouble() : 0;
            const double data =
                col.tipo == ftDateTime && v.typeId() == QMetaType::QDateTime ? SerialExcel(v.toDateTime()) : 0;
            if (!std::isfinite(numero) || std::isnan(data)) {
                // a value the format cannot hold as a number or a date goes as the grid shows it, if at all
                const QByteArray text = TextoDaGrade(col, v).toUtf8();
                if (!text.isEmpty())
                    check(xlsx().worksheet_write_string(ws, row, lxw_col_t(c), text.constData(), nullptr));
            } else if (ehNumero(col.tipo) && v.canConvert<double>()) {
                check(xlsx().worksheet_write_number(ws, row, lxw_col_t(c), numero, f.numero));
            } else if (col.tipo == ftDateTime && v.typeId() == QMetaType::QDateTime) {
                const QDateTime d = v.toDateTime();
                check(xlsx().worksheet_write_number(
                    ws, row, lxw_col_t(c), data, d.time() == QTime(0, 0) ? f.data : f.dataHora));
            } else if (col.tipo == ftBoolean) {
                check(xlsx().worksheet_write_boolean(ws, row, lxw_col_t(c), v.toBool() ? 1 : 0, nullptr));
            } else {
                // Other types and texts too long for the shortcut above arrive here, and this is
                // where their cuts are counted.
                const QByteArray text = corta(TField::variantToString(v), cortes).toUtf8();
                check(xlsx().worksheet_write_string(ws, row, lxw_col_t(c), text.constData(), nullptr));
            }
        }
        // Reports after every 200 rows, so 450 rows give calls at 200 and 400 and none for the
        // remainder. The early return leaves closing the book to the destructor.
        if (progresso && (r + 1) % passoProgresso == 0 && !progresso(r + 1))
            return false;
    }
    // Closing explicitly lets a write failure surface as an exception, before the cut count is
    // handed out.
    x.close();
    if (cortados)
        *cortados = cortes;
    return true;
}

// ---- .xls (BIFF8 in an OLE2 compound file)

namespace {

// Records of a BIFF8 stream.
class TBiff
{
public:
    // Finished records end to end. GravaXls also appends prebuilt bytes here and uses the size as
    // a stream offset, so nothing but complete records may be added.
    QByteArray data;

    // Writes the type, a 2-byte body length and the body. It does not split long bodies, so one
    // that could outgrow a record needs its own handling, as tabelaStrings does.
    void record(quint16 type, const QByteArray &body)
    {
        put16(data, type);
        put16(data, quint16(body.size()));
        data += body;
    }

    static void put8(QByteArray &b, quint8 v) { b.append(char(v)); }
    // Low byte first whatever the machine's own order: 0x0809 becomes the bytes 09 08.
    static void put16(QByteArray &b, quint16 v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    static void put32(QByteArray &b, quint32 v)
    {
        put16(b, quint16(v & 0xFFFF));
        put16(b, quint16(v >> 16));
    }
    static void putDouble(QByteArray &b, double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        put32(b, quint32(bits & 0xFFFFFFFFu));
        put32(b, quint32(bits >> 32));
    }
    // A string with a 1- or 2-byte length, always stored as UTF-16.
    static void putString(QByteArray &b, const QString &s, bool longLength)
    {
        if (longLength)
            put16(b, quint16(s.size()));
        else
            put8(b, quint8(s.size()));
        put8(b, 0x01);
        for (QChar c : s)
            put16(b, c.unicode());
    }
};

// The shared string table, split into CONTINUE records where it outgrows one record.
QByteArray tabelaStrings(const QStringList &strings, quint32 total)
{
    constexpr int maxBody = 8224;
    QByteArray out;
    QByteArray body;
    // The first count is the cells that refer to the table, the second the distinct strings: cells
    // A, A and B give 3 and 2.
    TBiff::put32(body, total);
    TBiff::put32(body, quint32(strings.size()));
    quint16 type = 0x00FC;
    auto flush = [&] {
        TBiff::put16(out, type);
        TBiff::put16(out, quint16(body.size()));
        out += body;
        body.clear();
        // Set after the first flush, so the table opens with its own record type and the pieces
        // that follow are continuations.
        type = 0x003C; // CONTINUE
    };
    for (const QString &s : strings) {
        // The length and option bytes and at least one character stay together.
        if (body.size() + 5 > maxBody)
            flush();
        TBiff::put16(body, quint16(s.size()));
        TBiff::put8(body, 0x01);
        for (int i = 0; i < s.size(); ++i) {
            // A long string may break between characters but not inside one. After a break the
            // body holds 1 option byte, so 4111 characters bring it to 8223 and the next one
            // forces another flush.
            if (body.size() + 2 > maxBody) {
                flush();
                TBiff::put8(body, 0x01); // a continued string repeats its option byte
            }
            TBiff::put16(body, s.at(i).unicode());
        }
    }
    // Emits the last piece. Without strings it still writes a table record holding two zero
    // counts.
    flush();
    return out;
}

// Opens either part of the stream: GravaXls passes 0x0005 for the workbook globals and 0x0010 for
// the sheet.
QByteArray bof(quint16 kind)
{
    QByteArray b;
    TBiff::put16(b, 0x0600);
    TBiff::put16(b, kind);
    TBiff::put16(b, 0x0DBB);
    TBiff::put16(b, 0x07CC);
    TBiff::put32(b, 0);
    TBiff::put32(b, 0x06);
    return b;
}

QByteArray font(bool bold)
{
    QByteArray b;
    TBiff::put16(b, 200); // 10 points
    TBiff::put16(b, 0);
    TBiff::put16(b, 0x7FFF);
    TBiff::put16(b, bold ? 700 : 400);
    TBiff::put16(b, 0);
    TBiff::put8(b, 0);
    TBiff::put8(b, 0);
    TBiff::put8(b, 0);
    TBiff::put8(b, 0);
    TBiff::putString(b, QStringLiteral("Arial"), false);
    return b;
}

// Builds one 20-byte style record. Other records refer to it by its position among the XF records,
// so the order in which GravaXls emits them matters. fontIndex follows the BIFF numbering, which
// skips 4.
QByteArray xf(quint16 fontIndex, quint16 formatIndex, bool style, quint8 usedAttributes)
{
    QByteArray b;
    TBiff::put16(b, fontIndex);
    TBiff::put16(b, formatIndex);
    TBiff::put16(b, style ? 0xFFF5 : 0x0001);
    TBiff::put8(b, 0x20); // bottom aligned
    TBiff::put8(b, 0);
    TBiff::put8(b, 0);
    TBiff::put8(b, usedAttributes);
    TBiff::put32(b, 0);
    TBiff::put32(b, 0);
    TBiff::put16(b, 0x20C0);
    return b;
}

void gravaOle(const QString &arquivo, const QByteArray &workbook)
{
    // The static local makes the library's initialisation run once per process, even if two
    // threads export at the same time.
    static const bool initialised = [] {
        gsf().gsf_init();
        return true;
    }();
    Q_UNUSED(initialised);
    GError *error = nullptr;
    GsfOutput *sink = gsf().gsf_output_stdio_new(arquivo.toLocal8Bit().constData(), &error);
    if (!sink) {
        // The message is copied before the error that owns it is freed.
        const QString why = error ? QString::fromUtf8(error->message) : QString();
        if (error)
            gsf().g_error_free(error);
        throw Exception(
            QCoreApplication::translate("TExportacaoTextos", "Não foi possível gravar a planilha: %1").arg(why));
    }
    GsfOutfile *ole = gsf().gsf_outfile_msole_new(sink);
    // The container keeps its own reference to the sink, so ours can go at once; this also
    // releases the sink when no container was made.
    gsf().g_object_unref(sink);
    GsfOutput *stream = ole ? gsf().gsf_outfile_new_child(ole, "Workbook", FALSE) : nullptr;
    if (!stream) {
        if (ole) {
            gsf().gsf_output_close(reinterpret_cast<GsfOutput *>(ole));
            gsf().g_object_unref(ole);
        }
        throw Exception(QCoreApplication::translate("TExportacaoTextos", "Não foi possível gravar a planilha"));
    }
    const bool written =
        gsf().gsf_output_write(stream, size_t(workbook.size()), reinterpret_cast<const guint8 *>(workbook.constData()));
    // The child stream must be closed before its container, which writes the directory of its
    // streams on closing.
    const bool streamClosed = gsf().gsf_output_close(stream);
    gsf().g_object_unref(stream);
    const bool closed = gsf().gsf_output_close(reinterpret_cast<GsfOutput *>(ole));
    gsf().g_object_unref(ole);
    // Tested only after both objects are released, so a failed write or close leaks neither of
    // them.
    if (!written || !streamClosed || !closed)
        throw Exception(QCoreApplication::translate("TExportacaoTextos", "Não foi possível gravar a planilha"));
}

} // namespace

// Builds the cells first, since only they reveal which strings, formats and styles the globals
// must list, though the globals come first in the stream. The file is opened by gravaOle at the
// very end, so a cancelled export or a grid over the limits writes nothing to disk.
bool GravaXls(const TTabelaExportacao &tabela, const QString &arquivo, const TProgresso &progresso, int *cortados)
{
    int cortes = 0;
    constexpr int maxRows = 65536;
    constexpr int maxCols = 256;
    // Row numbers are 16-bit in this format: with bands the data can take at most 65536 - 2 =
    // 65534 rows.
    const int header = (tabela.bandas.isEmpty() ? 0 : 1) + 1;
    if (tabela.linhas + header > maxRows)
        throw Exception(
            QCoreApplication::translate("TExportacaoTextos", "O grid tem linhas demais para o formato XLS (máximo %1).")
                .arg(maxRows - header));
    if (tabela.colunas.size() > maxCols)
        throw Exception(QCoreApplication::translate("TExportacaoTextos",
                                                    "O grid tem colunas demais para o formato XLS (máximo %1).")
                            .arg(maxCols));

    // Number formats and cell styles in use: XF 15 is the default cell style, ours start at 16.
    QStringList formats; // custom formats, index 164 upward
    QHash<QString, quint16> xfOf; // "bold|format" -> XF index
    // The record at position i here becomes XF 16 + i, so entries may only be appended.
    QList<QByteArray> cellXfs;
    // Returns the XF index for a font weight and pattern, adding both on first use. The bold call
    // below comes first and gets 16; a first plain pattern then gets number format 164 and XF 17,
    // and later cells with that pattern reuse 17.
    auto xfFor = [&](bool bold, const QString &pattern) -> quint16 {
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("n|")) + pattern;
        auto it = xfOf.constFind(key);
        if (it != xfOf.constEnd())
            return it.value();
        quint16 formatIndex = 0;
        if (!pattern.isEmpty()) {
            int i = int(formats.indexOf(pattern));
            if (i < 0) {
                formats << pattern;
                i = int(formats.size()) - 1;
            }
            formatIndex = quint16(164 + i);
        }
        const quint16 index = quint16(16 + cellXfs.size());
        // Bold is font 5 because BIFF has no font 4. The 0x04 bit is set only when the style
        // carries a number format of its own.
        cellXfs << xf(bold ? 5 : 0, formatIndex, false, 0xF8 | (formatIndex ? 0x04 : 0));
        xfOf.insert(key, index);
        return index;
    };

    QStringList sst;
    QHash<QString, quint32> sstIndex;
    quint32 sstTotal = 0;
    // Stores a repeated text once and counts each use: A, B, A give indexes 0, 1, 0, a total of 3
    // and two stored strings.
    auto stringIndex = [&](const QString &s) -> quint32 {
        ++sstTotal;
        auto it = sstIndex.constFind(s);
        if (it != sstIndex.constEnd())
            return it.value();
        const quint32 i = quint32(sst.size());
        sst << s;
        sstIndex.insert(s, i);
        return i;
    };

    TBiff cells;
    auto label = [&](int row, int col, quint16 xfIndex, const QString &text) {
        QByteArray b;
        TBiff::put16(b, quint16(row));
        TBiff::put16(b, quint16(col));
        TBiff::put16(b, xfIndex);
        // The cell holds just an index into the string table. Cutting comes before the lookup, so
        // long texts that are equal after the cut share one entry.
        TBiff::put32(b, stringIndex(corta(text, cortes)));
        cells.record(0x00FD, b);
    };
    auto number = [&](int row, int col, quint16 xfIndex, double value) {
        QByteArray b;
        TBiff::put16(b, quint16(row));
        TBiff::put16(b, quint16(col));
        TBiff::put16(b, xfIndex);
        TBiff::putDouble(b, value);
        cells.record(0x0203, b);
    };

    const quint16 boldXf = xfFor(true, QString());
    const quint16 plainXf = 15;
    // Ranges of 8 bytes each, as first row, last row, first column and last column. Their count
    // precedes them in the record and is known only later, hence the separate buffer.
    QByteArray merges;
    int mergeCount = 0;
    int row = 0;
    if (!tabela.bandas.isEmpty()) {
        for (int bIndex = 0; bIndex < tabela.bandas.size(); ++bIndex) {
            int first = -1, last = -1;
            for (int c = 0; c < tabela.colunas.size(); ++c) {
                if (tabela.colunas.at(c).banda == bIndex) {
                    first = first < 0 ? c : first;
                    last = c;
                }
            }
            if (first < 0)
                continue;
            // The heading sits in the first cell of the band; the merge recorded below stretches
            // it over the others.
            label(0, first, boldXf, tabela.bandas.at(bIndex));
            if (last > first) {
                TBiff::put16(merges, 0);
                TBiff::put16(merges, 0);
                TBiff::put16(merges, quint16(first));
                TBiff::put16(merges, quint16(last));
                ++mergeCount;
            }
        }
        ++row;
    }
    for (int c = 0; c < tabela.colunas.size(); ++c)
        label(row, c, boldXf, tabela.colunas.at(c).titulo);
    ++row;
    for (int r = 0; r < tabela.linhas; ++r, ++row) {
        for (int c = 0; c < tabela.colunas.size(); ++c) {
            const TTabelaExportacao::Coluna &col = tabela.colunas.at(c);
            // what the grid shows instead of the value, nothing where it shows nothing
            if (tabela.textoExibido) {
                QString exibido;
                if (tabela.textoExibido(r, c, exibido)) {
                    if (!exibido.isEmpty())
                        label(row, c, plainXf, exibido);
                    continue;
                }
            }
            const QVariant v = tabela.valor(r, c);
            if (vazio(v))
                continue;
            const double numero = ehNumero(col.tipo) && v.canConvert<double>() ? v.toDouble() : 0;
            const double data =
                col.tipo == ftDateTime && v.typeId() == QMetaType::QDateTime ? SerialExcel(v.toDateTime()) : 0;
            // Catches NaN and infinite numbers as well as dates outside 1900 to 9999, for which
            // SerialExcel gave NaN.
            if (!std::isfinite(numero) || std::isnan(data)) {
                // a value the format cannot hold as a number or a date goes as the grid shows it, if at all
                const QString text = TextoDaGrade(col, v);
                if (!text.isEmpty())
                    label(row, c, plainXf, text);
            } else if (ehNumero(col.tipo) && v.canConvert<double>()) {
                number(row, c, xfFor(false, FormatoExcel(col.tipo, col.formato)), numero);
            } else if (col.tipo == ftDateTime && v.typeId() == QMetaType::QDateTime) {
                // The value takes part in choosing the format, so a column without its own pattern
                // can use two styles, one for midnight and one for other times.
                number(row, c, xfFor(false, FormatoExcel(col.tipo, col.formato, v.toDateTime())), data);
            } else if (col.tipo == ftBoolean) {
                QByteArray b;
                TBiff::put16(b, quint16(row));
                TBiff::put16(b, quint16(c));
                TBiff::put16(b, plainXf);
                TBiff::put8(b, v.toBool() ? 1 : 0);
                TBiff::put8(b, 0);
                cells.record(0x0205, b);
            } else {
                label(row, c, plainXf, TField::variantToString(v));
            }
        }
        // Stopping here simply drops the buffers, as no file has been opened yet.
        if (progresso && (r + 1) % passoProgresso == 0 && !progresso(r + 1))
            return false;
    }

    // Workbook globals.
    TBiff globals;
    globals.record(0x0809, bof(0x0005));
    {
        QByteArray b;
        TBiff::put16(b, 1200); // UTF-16
        globals.record(0x0042, b);
    }
    {
        QByteArray b;
        TBiff::put16(b, 0);
        TBiff::put16(b, 0);
        TBiff::put16(b, 0x3000);
        TBiff::put16(b, 0x2000);
        TBiff::put16(b, 0x0038);
        TBiff::put16(b, 0);
        TBiff::put16(b, 0);
        TBiff::put16(b, 1);
        TBiff::put16(b, 0x0258);
        globals.record(0x003D, b);
    }
    // Fonts 0 to 3 plain; index 4 does not exist in BIFF, so the fifth record is font 5 (bold).
    for (int i = 0; i < 4; ++i)
        globals.record(0x0031, font(false));
    globals.record(0x0031, font(true));
    // The numbering from 164 must match the one xfFor put into the style records.
    for (int i = 0; i < formats.size(); ++i) {
        QByteArray b;
        TBiff::put16(b, quint16(164 + i));
        TBiff::putString(b, formats.at(i), true);
        globals.record(0x041E, b);
    }
    // Positions count here: this record and the next 14 are styles 0 to 14, the one after them is
    // the default cell style 15, and those collected by xfFor follow from 16.
    globals.record(0x00E0, xf(0, 0, true, 0x00));
    for (int i = 1; i < 15; ++i)
        globals.record(0x00E0, xf(i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true, 0xF4));
    globals.record(0x00E0, xf(0, 0, false, 0x00));
    for (const QByteArray &x : std::as_const(cellXfs))
        globals.record(0x00E0, x);
    {
        QByteArray b;
        TBiff::put16(b, 0x8000);
        TBiff::put8(b, 0x00);
        TBiff::put8(b, 0xFF);
        globals.record(0x0293, b);
    }
    const QString sheetName = QStringLiteral("Planilha1");
    QByteArray boundsheet;
    TBiff::put32(boundsheet, 0); // filled below
    TBiff::put8(boundsheet, 0);
    TBiff::put8(boundsheet, 0);
    TBiff::putString(boundsheet, sheetName, false);
    // Points at the body of the record about to be written, past its 4 header bytes, so it must be
    // taken before the call that adds it.
    const int boundsheetAt = int(globals.data.size()) + 4;
    globals.record(0x0085, boundsheet);
    globals.data += tabelaStrings(sst, sstTotal);
    globals.record(0x000A, QByteArray());
    // The sheet begins where the globals end, so their final size is its offset in the stream.
    // Nothing may be added to the globals after this point.
    const quint32 sheetOffset = quint32(globals.data.size());
    qToLittleEndian<quint32>(sheetOffset, globals.data.data() + boundsheetAt);

    // The sheet.
    TBiff sheet;
    sheet.record(0x0809, bof(0x0010));
    for (int c = 0; c < tabela.colunas.size(); ++c) {
        QByteArray b;
        TBiff::put16(b, quint16(c));
        TBiff::put16(b, quint16(c));
        // Widths are in 1/256 of a character: a 6-character title gives 10 * 256 = 2560. Here the
        // title counts in characters, not in UTF-8 bytes as in GravaXlsx.
        TBiff::put16(b, quint16(qBound(8, int(tabela.colunas.at(c).titulo.size()) + 4, 60) * 256));
        TBiff::put16(b, 15);
        TBiff::put16(b, 0);
        TBiff::put16(b, 0);
        sheet.record(0x007D, b);
    }
    {
        QByteArray b;
        TBiff::put32(b, 0);
        // By now row is one past the last row used: 2 heading rows and 3 data rows give 5. It
        // needs 32 bits because a full sheet gives 65536.
        TBiff::put32(b, quint32(row));
        TBiff::put16(b, 0);
        TBiff::put16(b, quint16(tabela.colunas.size()));
        TBiff::put16(b, 0);
        sheet.record(0x0200, b);
    }
    {
        QByteArray b;
        TBiff::put16(b, 0x06B6);
        TBiff::put16(b, 0);
        TBiff::put16(b, 0);
        TBiff::put32(b, 64);
        TBiff::put16(b, 0);
        TBiff::put16(b, 0);
        TBiff::put32(b, 0);
        sheet.record(0x023E, b);
    }
    sheet.data += cells.data;
    // The record is left out when no band spans more than one column.
    if (mergeCount > 0) {
        QByteArray b;
        TBiff::put16(b, quint16(mergeCount));
        b += merges;
        sheet.record(0x00E5, b);
    }
    sheet.record(0x000A, QByteArray());

    QByteArray workbook = globals.data + sheet.data;
    // Streams under 4096 bytes would go to the short-stream area, which some readers refuse.
    if (workbook.size() < 4096)
        workbook.append(QByteArray(4096 - workbook.size(), '\0'));
    gravaOle(arquivo, workbook);
    // Reached only after gravaOle succeeded, so the count describes a file that was really
    // written.
    if (cortados)
        *cortados = cortes;
    return true;
}

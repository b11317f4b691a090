/*
 * Produces the ticket of one weighing, either as a fixed grid of characters or as a drawn A4 page,
 * for a file or a printer queue. The text route gathers values from the open query and lays them
 * over the labels in a TPaginaTexto, and that grid then yields plain text, ESC/P bytes or a
 * graphic print. The page route copies the first row into TTicketPagina, which draws layout B, C
 * or D from the copy. GravaTicketPesagem joins both: it checks company and net weight, picks the
 * layout, emits, and records the printing last.
 */
#include "U_BalancaTicket.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"
#include "U_Arquivo.h"
#include "U_CamposPesagem.h"
#include "U_ConexaoBalanca.h"
#include "U_ImpressaoFila.h"
#include "U_PesagemSQL.h"
#include "U_Preview.h"
#include "U_Rotinas.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

// The comparison is exact, case included. An empty or unknown value, and LAYOUT_A too, ends as the
// text ticket, so there is a result for whatever is configured.
TLayoutTicket LayoutTicket(const QString &configuracao)
{
    if (configuracao == QLatin1String("LAYOUT_D"))
        return TLayoutTicket::D;
    if (configuracao == QLatin1String("LAYOUT_B"))
        return TLayoutTicket::B;
    if (configuracao == QLatin1String("LAYOUT_C"))
        return TLayoutTicket::C;
    return TLayoutTicket::Texto;
}

TLayoutTicket LayoutTicketConfigurado()
{
    return LayoutTicket(ValorConfiguracao(QStringLiteral("LAYOUT_TICKET_BALANCAO")).toString());
}

// The answer goes to MontaTicketTexto, where it moves the text ticket down seven lines, allows the
// company header and prints the net weight in bold.
bool MetodoCConfigurado()
{
    return ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
}

// The mask gives two decimals and the padding fills ten characters: 12345 takes nine, so one space
// goes in front. Printed from column 34, the text ends at column 43, clear of the Kg label at 45.
QString PesoTicket(double peso)
{
    return alinharDireita(FormatFloat(QStringLiteral("##,###,##0.00"), peso), 10);
}

// ---- text page

TPaginaTexto::TPaginaTexto()
    : m_linhas(Linhas, QString(Colunas, QLatin1Char(' ')))
    , m_negrito(Linhas, QVector<bool>(Colunas, false))
{
}

// Writes into existing cells and never resizes a line, so each line keeps exactly Colunas
// characters; TTicketTexto::Imprime indexes on that. Line and column count from 1. Whatever falls
// outside the page is dropped, and a later call overwrites an earlier one, spaces included.
void TPaginaTexto::Imprime(int linha, int coluna, const QString &texto, bool negrito)
{
    if (linha < 1 || linha > Linhas)
        return;
    for (int i = 0; i < texto.size(); ++i) {
        const int c = coluna - 1 + i;
        // Skips instead of stopping, because a text that starts left of the page may still reach
        // it: "AB" at column 0 loses the A and puts the B in column 1.
        if (c < 0 || c >= Colunas)
            continue;
        // a line break, tab or other control character would move what follows off its position
        const QChar ch = texto.at(i);
        const bool controle = ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line
            || ch.category() == QChar::Separator_Paragraph;
        m_linhas[linha - 1][c] = controle ? QLatin1Char(' ') : ch;
        m_negrito[linha - 1][c] = negrito;
    }
}

QString TPaginaTexto::Linha(int linha) const
{
    return linha >= 1 && linha <= Linhas ? m_linhas.at(linha - 1) : QString();
}

bool TPaginaTexto::Negrito(int linha, int coluna) const
{
    if (linha < 1 || linha > Linhas || coluna < 1 || coluna > Colunas)
        return false;
    return m_negrito.at(linha - 1).at(coluna - 1);
}

// Compatibility decomposition splits "ã" into "a" and a combining tilde, which is dropped, and
// turns "ª" into "a". What is still outside ASCII becomes "?". The result can be longer or shorter
// than the input, so text tied to columns goes through linhaAscii instead.
QString Translitera(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 128 ? c : QLatin1Char('?');
    }
    return out;
}

namespace {

// A line in ASCII: each character keeps its column, a letter that decomposes to several becomes its first.
QByteArray linhaAscii(const QString &l)
{
    QString linha;
    for (QChar c : l) {
        // Converting one character at a time is what holds the columns: "½" decomposes to three
        // characters but only its "1" is kept, and a lone combining mark, which leaves nothing,
        // becomes a space.
        const QString t = Translitera(QString(c));
        linha += t.isEmpty() ? QLatin1Char(' ') : t.at(0);
    }
    return linha.toLatin1();
}

// ESC/P codes of the scale houses' dot-matrix printers
const QByteArray Inicializa("\x1b@"); // ESC @: reset
// The literal is split because a hex escape takes every hex digit that follows: in one piece, the
// 2 would be read as part of the escape. E, F and C are hex digits as well, while the @ above is
// not.
const QByteArray Linhas6PorPolegada("\x1b"
                                    "2"); // ESC 2: 1/6 inch line spacing
// TTicketTexto::Imprime uses the same 17 characters and 6 lines per inch, so change both together
// to keep the two outputs alike.
const QByteArray Condensado("\x0f"); // SI: condensed, 17 characters per inch
const QByteArray NegritoLiga("\x1b"
                             "E"); // ESC E
const QByteArray NegritoDesliga("\x1b"
                                "F"); // ESC F
const QByteArray AvancaFormulario("\x0c"); // FF: to the next form

} // namespace

// Bold is lost here, and lines keep their trailing spaces, so each one has the full width of the
// page.
QByteArray TPaginaTexto::TextoPlano() const
{
    QByteArray out;
    for (const QString &l : m_linhas)
        out += linhaAscii(l) + "\r\n";
    return out;
}

// The reset comes first because it would undo the settings sent after it. The form length is sent
// as a single byte equal to Linhas, which makes the closing form feed stop at the top of the next
// ticket.
QByteArray TPaginaTexto::TextoImpressora() const
{
    // ESC C n: a form of n lines
    QByteArray out = Inicializa + Linhas6PorPolegada
        + "\x1b"
          "C"
        + char(Linhas) + Condensado;
    for (int l = 0; l < Linhas; ++l) {
        const QByteArray texto = linhaAscii(m_linhas.at(l));
        bool negrito = false;
        for (int c = 0; c < texto.size(); ++c) {
            // Codes are sent only where the weight changes: a bold label in columns 1 to 9 gets
            // ESC E before column 1 and ESC F before column 10. They take no column on paper, so
            // the text stays aligned.
            if (m_negrito.at(l).at(c) != negrito) {
                negrito = !negrito;
                out += negrito ? NegritoLiga : NegritoDesliga;
            }
            out += texto.at(c);
        }
        // Each line starts by assuming bold is off, so a bold run that reaches the last column has
        // to be closed here or it would carry over to the next line.
        if (negrito)
            out += NegritoDesliga;
        out += "\r\n";
    }
    return out + AvancaFormulario;
}

// Reads the query's current record. A column the query lacks, or a null one, gives an empty text,
// and a lacking number gives 0, so the ticket prints with gaps instead of failing. The company's
// name and address are not set here; DefineEmpresa adds them.
TValoresTicket ValoresTicket(const TQuery &q)
{
    auto campo = [&](const QString &nome) -> const TField * { return q.FindField(nome); };
    auto texto = [&](const QString &nome) {
        const TField *f = campo(nome);
        if (!f || f->IsNull())
            return QString();
        // the field's text: the date, and the time when there is one
        return f->DataType() == ftDateTime ? DateTimeToStr(f->AsDateTime()) : f->AsString();
    };
    auto numero = [&](const QString &nome) {
        const TField *f = campo(nome);
        return f ? f->AsFloat() : 0.0;
    };
    TValoresTicket v;
    v.numero = texto(campos::Numero);
    v.dataCriacao = texto(campos::DataCriacao);
    v.categoria = texto(campos::CategoriaPesagem);
    v.placa = texto(campos::Placa);
    v.ufPlaca = texto(campos::UfPlaca);
    v.dataBruto = texto(campos::DataPesoBruto);
    v.dataTara = texto(campos::DataTara);
    v.observacao = texto(campos::Observacao);
    v.usuario = texto(campos::Usuario);
    v.bruto = numero(campos::PesoBruto);
    v.tara = numero(campos::Tara);
    v.liquido = numero(campos::Liquido);
    return v;
}

void Cabecalho(TPaginaTexto &p, const TValoresTicket &v, bool metodoC, bool cabecalho)
{
    const int d = metodoC ? 7 : 0; // method C prints every line seven lines lower
    const QString regua(54, QLatin1Char('_'));
    if (metodoC && cabecalho) {
        p.Imprime(7, 20, v.razaoEmpresa, true);
        p.Imprime(8, 17, v.endereco);
        p.Imprime(9, 18, v.cidade);
    }
    // a label in the language of the session, in its place: right or left in the columns the Portuguese takes
    auto rotulo = [&](int linha, int coluna, int largura, const char *fonte, bool direita) {
        // Cutting the translation to the width keeps a longer word off the value beside it.
        // Right-justified, "Pesagem" in 9 columns gets two spaces in front and ends at column 9,
        // with its value starting at 11.
        const QString t = QCoreApplication::translate("TTicketTexto", fonte).left(largura);
        p.Imprime(linha, coluna, direita ? t.rightJustified(largura) : t, true);
    };
    rotulo(5 + d, 1, 9, QT_TRANSLATE_NOOP("TTicketTexto", "Pesagem"), true);
    rotulo(5 + d, 25, 6, QT_TRANSLATE_NOOP("TTicketTexto", "Data"), false);
    rotulo(6 + d, 1, 9, QT_TRANSLATE_NOOP("TTicketTexto", "Categoria"), true);
    rotulo(7 + d, 1, 9, QT_TRANSLATE_NOOP("TTicketTexto", "Placa"), true);
    rotulo(7 + d, 25, 4, QT_TRANSLATE_NOOP("TTicketTexto", "UF"), true);
    p.Imprime(8 + d, 1, regua);
    rotulo(9 + d, 20, 7, QT_TRANSLATE_NOOP("TTicketTexto", "Data"), false);
    rotulo(9 + d, 28, 9, QT_TRANSLATE_NOOP("TTicketTexto", "Hora"), false);
    rotulo(9 + d, 38, 6, QT_TRANSLATE_NOOP("TTicketTexto", "Peso"), false);
    p.Imprime(10 + d, 1, regua);
    rotulo(11 + d, 1, 11, QT_TRANSLATE_NOOP("TTicketTexto", "Peso Bruto"), false);
    rotulo(11 + d, 45, 2, QT_TRANSLATE_NOOP("TTicketTexto", "Kg"), false);
    p.Imprime(12 + d, 1, QString());
    rotulo(13 + d, 1, 10, QT_TRANSLATE_NOOP("TTicketTexto", "Tara"), true);
    rotulo(13 + d, 45, 2, QT_TRANSLATE_NOOP("TTicketTexto", "Kg"), false);
    p.Imprime(14 + d, 1, regua);
    rotulo(15 + d, 1, 12, QT_TRANSLATE_NOOP("TTicketTexto", "Liquido"), false);
    rotulo(15 + d, 45, 2, QT_TRANSLATE_NOOP("TTicketTexto", "Kg"), false);
}

// Reads row 0, whatever the current record is. A closed or empty query gives the default
// structure, and columns the query lacks leave their member at its default.
TVerificacaoTicket VerificacaoTicket(const TQuery &ticket)
{
    TVerificacaoTicket v;
    if (!ticket.Active() || ticket.IsEmpty())
        return v;
    if (const TField *c = ticket.FindField(QStringLiteral("CODIGO_VERIFICACAO")))
        v.codigo = TField::variantToString(ticket.cellValue(0, c->Index()));
    // A null or zero count converts to 0 and is raised to 1, so it reads as a first copy.
    if (const TField *via = ticket.FindField(QStringLiteral("VIA_IMPRESSAO")))
        v.via = qMax(1, ticket.cellValue(0, via->Index()).toInt());
    return v;
}

// Records one printing and updates the caller's structure, so the same structure can serve the
// next copy. Call it after the ticket has been emitted: the copy number printed must be the one
// from before this call.
void RegistraImpressaoTicket(double idPesagem, TLayoutTicket layout, bool host, TVerificacaoTicket &verificacao)
{
    // Indexed by the enum's numeric value, so this order must follow the order of TLayoutTicket.
    static const char *const nomes[] = {"A", "B", "C", "D"};
    TQuery q;
    q.SQL() = PesagemSQL::registrarImpressaoTicket();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    q.ParamByName(QStringLiteral("LAYOUT")).setAsString(QString::fromLatin1(nomes[int(layout)]));
    q.ParamByName(QStringLiteral("ORIGEM")).setAsString(host ? QStringLiteral("HOST") : QStringLiteral("TELA"));
    // A ticket without a code sends NULL, not an empty text.
    if (verificacao.codigo.isEmpty())
        q.ParamByName(QStringLiteral("CODIGO")).Clear();
    else
        q.ParamByName(QStringLiteral("CODIGO")).setAsString(verificacao.codigo);
    // Opened as a query, not just executed, because the statement returns the VIA value read
    // below.
    q.Open();
    // One more than the value returned: a VIA of 1 leaves 2 here, and MarcaSegundaVia then marks
    // the next printing.
    verificacao.via = int(q.FieldByName(QStringLiteral("VIA")).AsInteger()) + 1;
}

// Without a code the result is empty instead of a label with nothing after it, so the callers can
// print it unconditionally.
QString LinhaVerificacao(const TVerificacaoTicket &v)
{
    return v.codigo.isEmpty() ? QString()
                              : QCoreApplication::translate("TTicketPagina", "Código de verificação: %1").arg(v.codigo);
}

// The mark is the same for every copy after the first: a via of 2 or of 5 both give it, and 1
// gives an empty text.
QString MarcaSegundaVia(const TVerificacaoTicket &v)
{
    return v.via > 1 ? QCoreApplication::translate("TTicketPagina", "2ª VIA") : QString();
}

TPaginaTexto MontaTicketTexto(const TValoresTicket &v, bool metodoC, bool cabecalho)
{
    TPaginaTexto p;
    const int d = metodoC ? 7 : 0;
    Cabecalho(p, v, metodoC, cabecalho);
    // values
    p.Imprime(5 + d, 11, v.numero);
    p.Imprime(5 + d, 31, v.dataCriacao);
    p.Imprime(6 + d, 11, v.categoria);
    p.Imprime(7 + d, 11, v.placa);
    p.Imprime(7 + d, 31, v.ufPlaca);
    p.Imprime(11 + d, 13, v.dataBruto);
    p.Imprime(11 + d, 34, PesoTicket(v.bruto));
    p.Imprime(13 + d, 13, v.dataTara);
    p.Imprime(13 + d, 34, PesoTicket(v.tara));
    p.Imprime(15 + d, 34, PesoTicket(v.liquido), metodoC);
    // The note is cut by position, not at words, into slices of 52 characters starting at 0, 52
    // and 104. A slice past the end of the text is empty and leaves its line blank.
    p.Imprime(19 + d, 1, v.observacao.mid(0, 52));
    p.Imprime(20 + d, 1, v.observacao.mid(52, 52));
    p.Imprime(21 + d, 1, v.observacao.mid(104, 52));
    p.Imprime(24 + d, 12, v.usuario);
    p.Imprime(34, 1, LinhaVerificacao(v.verificacao));
    // Right-aligned to column 80: the mark's 6 characters in Portuguese start at 80 - 6 + 1 = 75.
    // An empty mark writes nothing.
    p.Imprime(34, 80 - int(MarcaSegundaVia(v.verificacao).size()) + 1, MarcaSegundaVia(v.verificacao), true);
    return p;
}

// ---- text ticket printed graphically

TTicketTexto::TTicketTexto(TPaginaTexto pagina)
    : m_pagina(std::move(pagina))
{
}

// At 17 characters per inch, the 8 inches left between the side margins hold 136 columns.
QPageLayout TTicketTexto::LayoutPagina() const
{
    // a continuous form of 36 lines at 6 lines per inch
    return QPageLayout(QPageSize(QSizeF(8.5, 6.0), QPageSize::Inch, QStringLiteral("Ticket")),
                       QPageLayout::Portrait,
                       QMarginsF(0.25, 0, 0.25, 0),
                       QPageLayout::Inch);
}

void TTicketTexto::Imprime(QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        throw Exception(QCoreApplication::translate("TTicketPagina", "Não foi possível iniciar a impressão."));
    // From here on one unit is 1/96 inch at any printer resolution, so the cell sizes below do not
    // depend on the device.
    p.scale(printer.resolution() / 96.0, printer.resolution() / 96.0);
    const double coluna = 96.0 / 17.0; // 17 characters per inch
    const double linha = 96.0 / 6.0; // 6 lines per inch
    const QFont normal = FonteRelatorio(7, false, QStringLiteral("Courier New"));
    const QFont negrito = FonteRelatorio(7, true, QStringLiteral("Courier New"));
    p.setPen(Qt::black);
    for (int l = 1; l <= TPaginaTexto::Linhas; ++l) {
        const QString texto = m_pagina.Linha(l);
        for (int c = 1; c <= TPaginaTexto::Colunas; ++c) {
            const QChar ch = texto.at(c - 1);
            if (ch == QLatin1Char(' '))
                continue;
            // every character in its own cell, so columns stay exact whatever the font's advance
            p.setFont(m_pagina.Negrito(l, c) ? negrito : normal);
            p.drawText(QPointF((c - 1) * coluna, (l - 1) * linha + linha * 0.75), QString(ch));
        }
    }
    p.end();
}

void GravaTicketTexto(const TPaginaTexto &pagina, const QString &arquivo)
{
    GravaArquivo(arquivo, [&](const QString &temporario) {
        QFile f(temporario);
        // The flush is checked too, since QFile buffers its writes and a full disk may show up
        // only there. A failure at any of the three steps leaves as an exception with the file's
        // own message.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pagina.TextoPlano()) < 0 || !f.flush())
            throw Exception(f.errorString());
        return true;
    });
}

// ---- page layouts

void AbreTicket(TQuery &q, double idPesagem)
{
    // The query is the caller's and may still be open from earlier use, so it is closed before its
    // SQL changes. On return it holds at least one row, as an unknown weighing raises. The number
    // is formatted with no decimals because the default format would show 1234567 as 1.23457e+06.
    q.Close();
    q.SQL() = PesagemSQL::ticket();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QCoreApplication::translate("TTicketPagina", "Pesagem %1 não encontrada.")
                            .arg(QString::number(idPesagem, 'f', 0)));
}

// Values are copied under upper-case names, so drawing does not go back to the query and lookups
// ignore case. A closed or empty query leaves the copy empty, and its fields then print blank.
TTicketPagina::TTicketPagina(TLayoutTicket layout, const TQuery &ticket)
    : m_layout(layout)
{
    if (ticket.Active() && !ticket.IsEmpty()) {
        // the first row (a weighing with several load lists yields several)
        for (int c = 0; c < ticket.FieldCount(); ++c)
            m_campos.insert(ticket.Field(c).FieldName().toUpper(), ticket.cellValue(0, c));
    }
}

// An unknown field gives an invalid QVariant, which texto turns into an empty text and the weight
// cells into 0.
QVariant TTicketPagina::valor(const QString &campo) const
{
    return m_campos.value(campo.toUpper());
}

// The type held decides the format: dates go through DateTimeToStr and doubles lose their
// decimals, so a number held as 1234567.0 prints as 1234567. Weights are drawn through peso
// instead, which keeps two decimals.
QString TTicketPagina::texto(const QString &campo) const
{
    const QVariant v = valor(campo);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateTimeToStr(v.toDateTime());
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 0);
    return TField::variantToString(v);
}

// The margins set the drawing width that the layouts rely on: 210 - 12.7 = 197.3 mm for D and 210
// - 21.35 = 188.65 mm for B and C. Fixed positions such as D's signature line, ending at 185 mm,
// must stay within it.
QPageLayout TTicketPagina::LayoutPagina() const
{
    const QMarginsF margens =
        m_layout == TLayoutTicket::D ? QMarginsF(6.35, 6.35, 6.35, 6.35) : QMarginsF(15, 30, 6.35, 20);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margens, QPageLayout::Millimeter);
}

// The order comes from the two weighing times, not from the weights. Tare at 08:00 and gross at
// 09:30 make the tare the entry and the gross the exit.
std::pair<TTicketPagina::TLinhaPeso, TTicketPagina::TLinhaPeso> TTicketPagina::EntradaSaida() const
{
    const TLinhaPeso bruto {valor(campos::PesoBruto).toDouble(), valor(campos::DataPesoBruto).toDateTime()};
    const TLinhaPeso tara {valor(campos::Tara).toDouble(), valor(campos::DataTara).toDateTime()};
    // gross weighed last: the tare came in first
    if (bruto.data.isValid() && tara.data.isValid() && bruto.data > tara.data)
        return {tara, bruto};
    // Gross counts as the entry when it was weighed first, when both times are equal and when
    // either time is absent.
    return {bruto, tara};
}

TTicketPagina::TLinhaPeso TTicketPagina::Entrada() const
{
    return EntradaSaida().first;
}

TTicketPagina::TLinhaPeso TTicketPagina::Saida() const
{
    return EntradaSaida().second;
}

namespace {

QString peso(double v)
{
    return FormatFloat(QStringLiteral("#,0.00;-#,0.00"), v);
}

// Positions and sizes are in millimetres from the printable area's corner. The box is 6 mm high
// and the rows step by 5 mm or more, so a taller font or a closer step needs both checked.
void rotulo(QPainter &p,
            double x,
            double y,
            double w,
            const QString &t,
            bool negrito = true,
            double pt = 10,
            TAlinhamento a = TAlinhamento::Esquerda)
{
    // a long value shrinks or ends in an ellipsis inside its box, never over its neighbour
    DesenhaTextoAjustado(p, QRectF(mm(x), mm(y), mm(w), mm(6)), t, a, FonteRelatorio(pt, negrito));
}

void caixa(QPainter &p, double x, double y, double w, double h)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(mm(x), mm(y), mm(w), mm(h)));
}

} // namespace

// Draws from top to bottom with one running y that the lambdas capture by reference, so the order
// of the calls is the order on paper. Layout D adds the rule under the logo, the container and
// seal rows and the signatures; B goes from the driver straight to the weight table, which starts
// at 69 mm instead of 114.
void TTicketPagina::desenhaB_D(QPainter &p, double largura)
{
    const bool d = m_layout == TLayoutTicket::D;
    if (!Logotipo.isNull())
        p.drawImage(QRectF(0, 0, mm(38), mm(19)), Logotipo);
    rotulo(p, 0, 2, largura, tr("PESAJES GENERALES"), true, 14, TAlinhamento::Direita);
    double y = 24;
    if (d) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(0, mm(22)), QPointF(mm(largura), mm(22)));
    }
    // a value reaches the page's edge, or the label beside it
    auto par = [&](const QString &r, const QString &v, double x = 0, double wRotulo = 30, double fim = -1) {
        // A negative fim means the page's edge. The driver's value runs from 30 to 108 mm, which
        // leaves the C.I. label free to start at 110 on the same row.
        rotulo(p, x, y, wRotulo, r);
        rotulo(p, x + wRotulo, y, (fim < 0 ? largura : fim) - x - wRotulo, v, false);
    };
    par(tr("EMPRESA"), texto(campos::Transportadora));
    y += 7;
    par(tr("Nº PESAJE"), texto(campos::Numero));
    y += 7;
    par(tr("PRODUCTO"), texto(campos::CategoriaPesagem));
    y += 7;
    par(d ? tr("CHAPA") : tr("MATRICULA"), texto(campos::Placa));
    y += 7;
    par(tr("MARCA"), texto(campos::MarcaCaminhao));
    y += 7;
    par(tr("CHOFER"), texto(campos::Motorista), 0, 30, 108);
    par(tr("C.I."), texto(campos::Identidade), 110, 12);
    y += 10;
    if (d) {
        // Unlike par, this one moves y on by itself, so the calls below need no step between them.
        // Labels end at 70 mm and values start at 74.
        auto lacre = [&](const QString &r, const QString &v) {
            rotulo(p, 0, y, 70, r, true, 10, TAlinhamento::Direita);
            rotulo(p, 74, y, largura - 74, v, false);
            y += 7;
        };
        lacre(tr("CONTENEDOR"), texto(campos::NumeroContainer));
        lacre(tr("CHAPA CONTENEDOR / FURGON"),
              (texto(campos::UfPlacaContainer) + QLatin1Char(' ') + texto(campos::PlacaContainer)).trimmed());
        lacre(tr("PRECINTO NAVIERA"), texto(QStringLiteral("LACRE_NAVIO")));
        lacre(tr("PRECINTO FRIGORIFICO"), texto(QStringLiteral("NUMERO_LACRE")));
        lacre(tr("PRECINTO ADUANA"), texto(QStringLiteral("NUMERO_LACRE_AGENCIA")));
        lacre(tr("PRECINTO INSPECCION"), texto(QStringLiteral("LACRE_INSPECAO")));
        y += 3;
    }
    // the weight table: head, gross, tare, net
    const double x0 = 0, w0 = 40, w1 = 60, w2 = 50, h = 8;
    // Does not move y: the cells of one row share it, and the caller steps by h once the row is
    // complete. The text box is 1 mm inside the border on each side.
    auto celula = [&](double x, double w, const QString &t, bool negrito) {
        caixa(p, x, y, w, h);
        DesenhaTextoAjustado(p,
                             QRectF(mm(x + 1), mm(y + 1), mm(w - 2), mm(h - 2)),
                             t,
                             TAlinhamento::Centro,
                             FonteRelatorio(10, negrito));
    };
    celula(x0 + w0, w1, tr("FECHA / HORA"), true);
    celula(x0 + w0 + w1, w2, tr("PESO KG"), true);
    y += h;
    const QString formatoData = ShortDateFormat() + QStringLiteral(" hh:nn");
    celula(x0, w0, tr("PESO BRUTO"), true);
    celula(x0 + w0, w1, FormatDateTime(formatoData, valor(campos::DataPesoBruto).toDateTime()), false);
    celula(x0 + w0 + w1, w2, peso(valor(campos::PesoBruto).toDouble()), false);
    y += h;
    celula(x0, w0, tr("TARA"), true);
    celula(x0 + w0, w1, FormatDateTime(formatoData, valor(campos::DataTara).toDateTime()), false);
    celula(x0 + w0 + w1, w2, peso(valor(campos::Tara).toDouble()), false);
    y += h;
    // The net weight is not weighed at a time of its own, so this row has no date cell.
    celula(x0, w0, tr("LIQUIDO"), true);
    celula(x0 + w0 + w1, w2, peso(valor(campos::Liquido).toDouble()), false);
    y += h + 6;
    rotulo(p, 0, y, 60, tr("OBSERVACIONES"));
    y += 7;
    caixa(p, 0, y, 176, 30);
    DesenhaTextoNaCaixa(p,
                        QRectF(mm(1), mm(y + 1), mm(174), mm(28)),
                        texto(campos::Observacao),
                        TAlinhamento::Esquerda,
                        FonteRelatorio(10));
    if (d) {
        // Measured from the top of the note's box: 30 mm of box and 30 mm of room to sign put the
        // lines at 219 mm, well above the verification code at the foot.
        y += 60;
        p.drawLine(QPointF(mm(5), mm(y)), QPointF(mm(80), mm(y)));
        p.drawLine(QPointF(mm(110), mm(y)), QPointF(mm(185), mm(y)));
        rotulo(p, 5, y + 1, 75, tr("FIRMA DEL CHOFER"), true, 10, TAlinhamento::Centro);
        rotulo(p, 110, y + 1, 75, tr("ENCARGADO DE AREA"), true, 10, TAlinhamento::Centro);
    }
}

// Uses fixed positions instead of a running y, so moving one block does not move those below it.
// The company's lines come from setEmpresa, and a key that is absent prints as blank.
void TTicketPagina::desenhaC(QPainter &p, double largura)
{
    rotulo(p, 0, 0, largura, m_empresa.value(QStringLiteral("RAZAO_EMPRESA")), true, 14, TAlinhamento::Centro);
    rotulo(p, 0, 8, largura, m_empresa.value(QStringLiteral("ENDERECO")), false, 10, TAlinhamento::Centro);
    rotulo(p, 0, 13, largura, m_empresa.value(QStringLiteral("CIDADE")), false, 10, TAlinhamento::Centro);
    rotulo(p, 0, 18, largura, m_empresa.value(QStringLiteral("BAIRRO")), false, 10, TAlinhamento::Centro);
    // the left column's values end before the right column, the right column's at the page's edge
    auto par = [&](double x, double y, double wr, const QString &r, const QString &v) {
        rotulo(p, x, y, wr, r);
        // The column is told by x alone: from 0 with a 30 mm label the value is 78 mm wide, and
        // from 110 it gets 188.65 - 140 = 48.65 mm.
        rotulo(p, x + wr, y, (x < 110 ? 108 : largura) - x - wr, v, false);
    };
    const QString data = FormatDateTime(ShortDateFormat(), valor(campos::DataCriacao).toDateTime());
    par(0, 30, 30, tr("FORNECEDOR"), texto(campos::Transportadora));
    par(110, 30, 30, tr("DATA"), data);
    par(0, 37, 30, tr("PRODUTO"), texto(campos::CategoriaPesagem));
    par(110, 37, 30, tr("Nº PESAGEM"), texto(campos::Numero));
    par(0, 44, 30, tr("MOTORISTA"), texto(campos::Motorista));
    par(110, 44, 30, tr("PLACA"), texto(campos::Placa));
    par(0, 51, 30, tr("OPERADOR"), texto(campos::Usuario));
    // Shares its weight and KG columns with total below, so the entry, exit, gross, tare and net
    // figures line up at their right edge, 75 mm.
    auto linhaPeso = [&](double y, const QString &r, const TLinhaPeso &l) {
        rotulo(p, 0, y, 35, r);
        rotulo(p, 35, y, 40, peso(l.peso), false, 11, TAlinhamento::Direita);
        rotulo(p, 77, y, 10, tr("KG"));
        rotulo(p, 95, y, 30, FormatDateTime(ShortDateFormat(), l.data), false);
        rotulo(p, 128, y, 20, FormatDateTime(QStringLiteral("hh:nn"), l.data), false);
    };
    linhaPeso(66.146, tr("PESO ENTRADA"), Entrada());
    linhaPeso(71.967, tr("PESO SAIDA"), Saida());
    auto total = [&](double y, const QString &r, const QString &campo) {
        rotulo(p, 0, y, 35, r);
        rotulo(p, 35, y, 40, peso(valor(campo).toDouble()), false, 11, TAlinhamento::Direita);
        rotulo(p, 77, y, 10, tr("KG"));
    };
    total(82, tr("PESO BRUTO"), campos::PesoBruto);
    total(88, tr("TARA"), campos::Tara);
    total(94, tr("LIQUIDO"), campos::Liquido);
    rotulo(p, 0, 104, 60, tr("OBSERVAÇÕES"));
    DesenhaTextoNaCaixa(p,
                        QRectF(0, mm(110), mm(largura), mm(45)),
                        texto(campos::Observacao),
                        TAlinhamento::Esquerda,
                        FonteRelatorio(10));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(mm(largura / 2 - 40), mm(160)), QPointF(mm(largura / 2 + 40), mm(160)));
    rotulo(p, 0, 161, largura, tr("BALANÇA"), true, 10, TAlinhamento::Centro);
}

// Draws the body by layout and then adds what all of them share. LayoutPagina is asked again for
// the size, so the printer must have been set up with that same layout for the edges to match.
void TTicketPagina::Imprime(QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        throw Exception(tr("Não foi possível iniciar a impressão."));
    p.scale(printer.resolution() / 96.0, printer.resolution() / 96.0);
    p.setPen(Qt::black);
    const QPageLayout l = LayoutPagina();
    const double largura = l.paintRect(QPageLayout::Millimeter).width();
    if (m_layout == TLayoutTicket::C)
        desenhaC(p, largura);
    else
        desenhaB_D(p, largura);
    // the code at the foot of the page, the copy's mark at its head
    const double altura = l.paintRect(QPageLayout::Millimeter).height();
    rotulo(p, 0, altura - 6, largura, LinhaVerificacao(Verificacao), false, 9);
    // A negative y puts the mark in the top margin, above the body's own heading. The smallest top
    // margin is D's 6.35 mm, so 6 mm still falls on the sheet.
    rotulo(p, largura - 40, -6, 40, MarcaSegundaVia(Verificacao), true, 12, TAlinhamento::Direita);
    p.end();
}

// Gives the company's texts from the first row with the code. An empty result means that the
// company is not among the rows, and GravaTicketPesagem takes it as lack of permission, so the
// query passed must hold only the companies the user may work with.
QHash<QString, QString> EmpresaTicket(const TQuery &empresas, const QVariant &codigoEmpresa)
{
    QHash<QString, QString> out;
    const TField *codigo = empresas.Active() ? empresas.FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    if (!codigo)
        return out;
    for (int r = 0; r < empresas.RecordCount(); ++r) {
        // Compared as numbers, so codes held in different types still match: the text "3" equals
        // 3.0.
        if (empresas.cellValue(r, codigo->Index()).toDouble() != codigoEmpresa.toDouble())
            continue;
        for (const char *c : {"RAZAO_EMPRESA", "ENDERECO", "CIDADE", "BAIRRO"})
            if (const TField *f = empresas.FindField(QString::fromLatin1(c)))
                out.insert(QString::fromLatin1(c), TField::variantToString(empresas.cellValue(r, f->Index())));
        break;
    }
    return out;
}

// Fills what ValoresTicket leaves unset. BAIRRO is not taken, as only layout C prints it, straight
// from the hash.
void DefineEmpresa(TValoresTicket &v, const QHash<QString, QString> &empresa)
{
    v.razaoEmpresa = empresa.value(QStringLiteral("RAZAO_EMPRESA"));
    v.endereco = empresa.value(QStringLiteral("ENDERECO"));
    v.cidade = empresa.value(QStringLiteral("CIDADE"));
}

// Every refusal comes before any output: unknown weighing, company out of reach, no net weight.
// The cabecalho flag reaches only the text ticket.
void GravaTicketPesagem(double idPesagem, const QString &layout, const TDestinoImpressao &destino, bool cabecalho)
{
    TQuery ticket;
    AbreTicket(ticket, idPesagem);
    // the rights of the list: its companies are those the user may work with, its ticket button needs a net weight
    TQuery empresas;
    empresas.SQL() = PesagemSQL::empresas();
    empresas.Open();
    const QVariant codigoEmpresa = ticket.FieldByName(campos::CodigoEmpresa).Value();
    const QHash<QString, QString> empresa = EmpresaTicket(empresas, codigoEmpresa);
    if (empresa.isEmpty())
        throw Exception(QCoreApplication::translate("TTicketPagina", "Usuário sem permissão na empresa %1.")
                            .arg(TField::variantToString(codigoEmpresa)));
    // Written as a negation so that zero, a negative value and NaN are all refused.
    if (!(ticket.FieldByName(campos::Liquido).AsFloat() > 0))
        throw Exception(
            QCoreApplication::translate("TTicketPagina", "Pesagem %1 sem peso líquido: o ticket não pode ser impresso.")
                .arg(QString::number(idPesagem, 'f', 0)));
    const QString titulo =
        QCoreApplication::translate("TTicketPagina", "Ticket da pesagem %1").arg(QString::number(idPesagem, 'f', 0));
    // An empty layout takes the configured one and "A" is the text ticket. Other letters get the
    // prefix, so "C" becomes LAYOUT_C, while an unknown or lower-case letter falls back to the
    // text ticket in LayoutTicket.
    const TLayoutTicket l = layout.isEmpty() ? LayoutTicketConfigurado()
        : layout == QLatin1String("A")       ? TLayoutTicket::Texto
                                             : LayoutTicket(QStringLiteral("LAYOUT_") + layout);
    // the code and the copy's number come with the printed values; the printing counts once it went out
    TVerificacaoTicket verificacao = VerificacaoTicket(ticket);
    if (l == TLayoutTicket::Texto) {
        TValoresTicket v = ValoresTicket(ticket);
        DefineEmpresa(v, empresa);
        v.verificacao = verificacao;
        const TPaginaTexto pagina = MontaTicketTexto(v, MetodoCConfigurado(), cabecalho);
        // A file gets readable text without printer codes; a queue gets the ESC/P bytes, sent raw
        // so that the printer itself interprets them.
        if (destino.fila.isEmpty())
            GravaTicketTexto(pagina, destino.arquivo);
        else
            EmiteBruto(pagina.TextoImpressora(), destino, titulo);
    } else {
        TTicketPagina pagina(l, ticket);
        pagina.setEmpresa(empresa);
        pagina.Verificacao = verificacao;
        pagina.Logotipo = CarregaLogotipo();
        EmiteRelatorio(pagina, destino, titulo);
    }
    // Reached only if nothing above threw, so a failed output is not counted as a copy. The true
    // records the origin as HOST rather than TELA.
    RegistraImpressaoTicket(idPesagem, l, true, verificacao);
}

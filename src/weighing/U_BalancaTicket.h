#pragma once

#include "U_ImpressaoFila.h"
#include "U_Relatorio_Default5.h"

#include <QHash>
#include <QImage>
#include <QVariant>
#include <QVector>
#include <utility>

class TQuery;

// The weighing ticket in its four layouts: the text ticket (fixed positions on a 36 x 80 page) and the
// page layouts B, C and D.
enum class TLayoutTicket { Texto, B, C, D };

// Layout from the configuration value "LAYOUT_TICKET_BALANCAO".
TLayoutTicket LayoutTicket(const QString &configuracao);
TLayoutTicket LayoutTicketConfigurado();
// The billing method "METODO_C" ("CALCULO_FATURAMENTO") positions the text ticket lower and adds a header.
bool MetodoCConfigurado();

// A weight on the text ticket: "##,###,##0.00" right-aligned in 10 characters.
QString PesoTicket(double peso);

// A page of text: lines and columns counted from 1, bold marks per character.
class TPaginaTexto
{
public:
    static constexpr int Linhas = 36;
    static constexpr int Colunas = 80;
    TPaginaTexto();
    // Writes a text from a position on; what passes the last column is lost.
    void Imprime(int linha, int coluna, const QString &texto, bool negrito = false);
    // A line, 80 characters.
    QString Linha(int linha) const;
    bool Negrito(int linha, int coluna) const;
    // The page as plain text for a dot-matrix printer: 36 lines of 80 characters ended by CR LF, accented
    // letters transliterated to ASCII.
    QByteArray TextoPlano() const;
    // The page for a dot-matrix printer's raw queue: reset, 6 lines per inch, a form of 36 lines, condensed
    // (17 characters per inch), the lines as in TextoPlano with bold between ESC E and ESC F, and a form feed.
    QByteArray TextoImpressora() const;

private:
    QVector<QString> m_linhas;
    QVector<QVector<bool>> m_negrito;
};

// Accented letters to their plain ASCII letters; other characters outside ASCII become "?".
QString Translitera(const QString &texto);

// The verification code a printing of a ticket carries (the weighing's last link and the first characters of its
// hash; empty when the weighing has none) and which printing it is (1 the original, 2 and on copies).
struct TVerificacaoTicket
{
    QString codigo;
    int via = 1;
};
// The code and the printing's number of the ticket query's first row, read in the statement of the printed values.
TVerificacaoTicket VerificacaoTicket(const TQuery &ticket);
// Logs a printing of weighing idPesagem's ticket (its layout, from the screen or the host) once it was printed, sent
// or written, with the code it carried; what the same ticket prints next is the following copy.
void RegistraImpressaoTicket(double idPesagem, TLayoutTicket layout, bool host, TVerificacaoTicket &verificacao);
// What every layout prints of it: the code's line, and the copy's mark from the second printing on (empty then
// for the original).
QString LinhaVerificacao(const TVerificacaoTicket &v);
QString MarcaSegundaVia(const TVerificacaoTicket &v);

// What the text ticket prints: the current weighing (fields as the weighing list names them) and the
// company of the list.
struct TValoresTicket
{
    QString numero, dataCriacao, categoria, placa, ufPlaca, dataBruto, dataTara, observacao, usuario;
    double bruto = 0, tara = 0, liquido = 0;
    QString razaoEmpresa, endereco, cidade;
    TVerificacaoTicket verificacao;
};
// Values of the current record of a weighing dataset (the list's or the ticket query's).
TValoresTicket ValoresTicket(const TQuery &pesagem);

// The labels of the text ticket at the start of a page, and with method C and cabecalho the company lines.
void Cabecalho(TPaginaTexto &p, const TValoresTicket &v, bool metodoC, bool cabecalho);
// The text ticket's page; with method C lower and condensed, with the company header when cabecalho is set.
TPaginaTexto MontaTicketTexto(const TValoresTicket &v, bool metodoC, bool cabecalho);

// The text ticket printed graphically: monospaced, 17 characters per inch, 6 lines per inch.
class TTicketTexto : public TRelatorioImpresso
{
public:
    explicit TTicketTexto(TPaginaTexto pagina);
    QPageLayout LayoutPagina() const override;
    void Imprime(QPrinter &printer) override;
    const TPaginaTexto &Pagina() const { return m_pagina; }

private:
    TPaginaTexto m_pagina;
};

// Writes a text page for a dot-matrix printer; raises when the file cannot be written.
void GravaTicketTexto(const TPaginaTexto &pagina, const QString &arquivo);

// The page layouts B, C and D over the first row of the ticket query.
class TTicketPagina : public TRelatorioImpresso
{
    Q_DECLARE_TR_FUNCTIONS(TTicketPagina)
public:
    TTicketPagina(TLayoutTicket layout, const TQuery &ticket);
    // The company of layout C (RAZAO_EMPRESA, ENDERECO, CIDADE, BAIRRO).
    void setEmpresa(const QHash<QString, QString> &empresa) { m_empresa = empresa; }
    QImage Logotipo;
    TVerificacaoTicket Verificacao;

    QPageLayout LayoutPagina() const override;
    void Imprime(QPrinter &printer) override;

    // Layout C: the upper row is the weight taken first.
    struct TLinhaPeso
    {
        double peso;
        QDateTime data;
    };
    TLinhaPeso Entrada() const;
    TLinhaPeso Saida() const;
    // The two weights in the order they were taken.
    std::pair<TLinhaPeso, TLinhaPeso> EntradaSaida() const;

private:
    QVariant valor(const QString &campo) const;
    QString texto(const QString &campo) const;
    void desenhaB_D(QPainter &p, double largura);
    void desenhaC(QPainter &p, double largura);
    TLayoutTicket m_layout;
    QHash<QString, QVariant> m_campos; // upper-case field name -> value
    QHash<QString, QString> m_empresa;
};

// The row of a company (CODIGO_EMPRESA) in the list's company query: RAZAO_EMPRESA, ENDERECO, CIDADE, BAIRRO.
QHash<QString, QString> EmpresaTicket(const TQuery &empresas, const QVariant &codigoEmpresa);
// The company lines of the text ticket.
void DefineEmpresa(TValoresTicket &v, const QHash<QString, QString> &empresa);
// Writes weighing idPesagem's ticket into a file or prints it on a queue: the text ticket as a plain-text page
// (with the company lines when cabecalho is set; on a queue with the printer's codes), the others as PDF; without a
// layout the configured one. Raises, as the list refuses it, when the weighing does not exist, belongs to a company the
// user may not work with or has no net weight, and when the file cannot be written.
void GravaTicketPesagem(double idPesagem,
                        const QString &layout,
                        const TDestinoImpressao &destino,
                        bool cabecalho = false);

// Ticket query of a weighing (ID_PESAGEM); raises when the weighing does not exist.
void AbreTicket(TQuery &q_ticket, double idPesagem);

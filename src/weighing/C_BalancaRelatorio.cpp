/*
 * Computes the positions of a printed weighing list from one table of ten columns. A single loop
 * places the heading and the detail field of each column and remembers where the three weight
 * columns lie; the Peso heading, its line and the totals are then placed from those figures, so
 * they follow a change of width. The texts of the four header lines and of the summary items stay
 * empty here and can be filled in through the accessors of the class.
 */
#include "C_BalancaRelatorio.h"

#include "U_CamposPesagem.h"

#include <QHash>

TCF_BalancaRelatorio::TCF_BalancaRelatorio()
{
    QRLabel1().texto = tr("Balança");
    QRBand4.item(QStringLiteral("QRLabel4"))->texto = tr("TERVILLA - Sistemas Corporativos");
    // the header lines under the logo and the title
    QRBand2.altura = 128;
    QRBand2.item(QStringLiteral("QRShape2"))->rect.moveTop(124);
    const double largura = LarguraPagina();
    // With a step of 16 the four lines start at 58, 74, 90 and 106; the last, 15 high, ends at
    // 121, just above the rule at 124.
    double y = 58;
    for (const char *nome : {"QRLabelEmpresa", "QRLabelData", "QRLabelCategoria", "QRLabelSituacao"}) {
        TItemRelatorio l;
        l.nome = QString::fromLatin1(nome);
        l.rect = QRectF(0, y, largura, 15);
        l.fonte = FonteRelatorio(9);
        QRBand2.adiciona(l);
        y += 16;
    }

    ColumnHeaderBand1.ativa = true;
    ColumnHeaderBand1.altura = 34;
    DetailBand1.ativa = true;
    DetailBand1.altura = 16;
    struct Coluna
    {
        const char *titulo;
        const QString &campo;
        double largura;
        TAlinhamento alinhamento;
    };
    // QT_TR_NOOP only marks the titles for extraction; the loop translates them with tr. A width
    // of 0 means the rest of the line, so that column has to be the last.
    const Coluna colunas[] = {
        {QT_TR_NOOP("Nº Pesagem"), campos::Numero, 80, TAlinhamento::Direita},
        {QT_TR_NOOP("Placa"), campos::Placa, 58, TAlinhamento::Esquerda},
        {QT_TR_NOOP("Data"), campos::DataCriacao, 62, TAlinhamento::Esquerda},
        {QT_TR_NOOP("Bruto"), campos::PesoBruto, 58, TAlinhamento::Direita},
        {QT_TR_NOOP("Horário"), campos::HorarioPeso, 50, TAlinhamento::Centro},
        {QT_TR_NOOP("Tara"), campos::Tara, 58, TAlinhamento::Direita},
        {QT_TR_NOOP("Horário"), campos::HorarioTara, 50, TAlinhamento::Centro},
        {QT_TR_NOOP("Líquido"), campos::Liquido, 58, TAlinhamento::Direita},
        {QT_TR_NOOP("Usuário"), campos::Usuario, 70, TAlinhamento::Esquerda},
        {QT_TR_NOOP("Observação"), campos::Observacao, 0, TAlinhamento::Esquerda},
    };
    double x = 0;
    double inicioPeso = 0, fimPeso = 0;
    QHash<int, QRectF> colunasPeso; // gross, tare and net: where their totals go
    int n = 0;
    for (const Coluna &c : colunas) {
        // The nine fixed columns take 544 and the gaps after them 72, so the remarks start at x =
        // 616 and get largura - 616.
        const double w = c.largura > 0 ? c.largura : largura - x;
        TItemRelatorio t;
        // The increment makes column numbers start at 1; the tests on 4, 6, 8 and 10 below count
        // the same way and must be adjusted when a column is inserted before them.
        t.nome = QStringLiteral("QRLabelColuna%1").arg(++n);
        t.texto = tr(c.titulo);
        t.rect = QRectF(x, 17, w, 14);
        t.alinhamento = c.alinhamento;
        t.fonte = FonteRelatorio(8, true);
        ColumnHeaderBand1.adiciona(t);
        TItemRelatorio d;
        // the remarks grow downward
        d.tipo = n == 10 ? TItemRelatorio::Memo : TItemRelatorio::Campo;
        d.nome = QStringLiteral("QRDBText%1").arg(n);
        d.campo = c.campo;
        d.rect = QRectF(x, 1, w, 14);
        d.alinhamento = c.alinhamento;
        d.fonte = FonteRelatorio(8);
        DetailBand1.adiciona(d);
        // The total's box reaches 20 further left but keeps the right edge of its column, so a sum
        // has more room and still lines up with the weights. For gross, x is 224 and the box runs
        // from 204 to 282.
        if (n == 4 || n == 6 || n == 8)
            colunasPeso.insert(n, QRectF(x - 20, 6, w + 20, 14));
        if (n == 4)
            inicioPeso = x;
        if (n == 8)
            fimPeso = x + w;
        x += w + 8;
    }
    TItemRelatorio peso;
    peso.nome = QStringLiteral("QRLabelPeso");
    peso.texto = tr("Peso");
    // Spans gross to net, including the two time columns between them: from 224 to 530, a width of
    // 306.
    peso.rect = QRectF(inicioPeso, 1, fimPeso - inicioPeso, 14);
    peso.alinhamento = TAlinhamento::Centro;
    peso.fonte = FonteRelatorio(8, true);
    ColumnHeaderBand1.adiciona(peso);
    TItemRelatorio linhaPeso;
    linhaPeso.tipo = TItemRelatorio::Linha;
    linhaPeso.nome = QStringLiteral("QRShapePeso");
    linhaPeso.rect = QRectF(inicioPeso, 15, fimPeso - inicioPeso, 0);
    ColumnHeaderBand1.adiciona(linhaPeso);
    TItemRelatorio base;
    base.tipo = TItemRelatorio::Linha;
    base.nome = QStringLiteral("QRShapeColunas");
    base.rect = QRectF(0, 32, largura, 0);
    ColumnHeaderBand1.adiciona(base);

    // the count and the totals after the last weighing
    SummaryBand1.ativa = true;
    SummaryBand1.altura = 24;
    TItemRelatorio linhaTotal;
    linhaTotal.tipo = TItemRelatorio::Linha;
    linhaTotal.nome = QStringLiteral("QRShapeTotais");
    linhaTotal.rect = QRectF(0, 2, largura, 0);
    SummaryBand1.adiciona(linhaTotal);
    TItemRelatorio pesagens;
    pesagens.nome = QStringLiteral("QRLabelTotalPesagens");
    // Stops 4 short of the gross total's box: 204 - 4 leaves a width of 200.
    pesagens.rect = QRectF(0, 6, colunasPeso.value(4).left() - 4, 14);
    pesagens.fonte = FonteRelatorio(8, true);
    SummaryBand1.adiciona(pesagens);
    const QPair<int, const char *> totais[] = {
        {4, "QRLabelTotalBruto"}, {6, "QRLabelTotalTara"}, {8, "QRLabelTotalLiquido"}};
    for (const auto &t : totais) {
        TItemRelatorio total;
        total.nome = QString::fromLatin1(t.second);
        total.rect = colunasPeso.value(t.first);
        total.alinhamento = TAlinhamento::Direita;
        total.fonte = FonteRelatorio(8, true);
        SummaryBand1.adiciona(total);
    }
}

#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QModelIndex>
#include <QObject>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QHeaderView;
class QTableView;

// Display texts of a grid's cells, kept from one paint to the next until the cells, a column's width, the font, the
// style or the language change; and the elided, laid-out lines of those texts, kept by text, width and font, so
// that a list read again with the same values is not laid out again. Only what the view paints is kept.
class TCacheCelulas : public QObject
{
public:
    explicit TCacheCelulas(QTableView *view);

    // Forgets everything when the model's cells or the header's widths change.
    void observa(QAbstractItemModel *model);
    void observa(QHeaderView *header);
    void limpa() { m_celulas.clear(); }

    // The cell's display text: the kept one, else made by `faz` (and kept while the view paints).
    template<class F>
    QString texto(const QModelIndex &index, F faz)
    {
        if (!s_ligado)
            return faz();
        const auto it = m_celulas.constFind(chave(index));
        if (it != m_celulas.cend() && it->temTexto)
            return it->texto;
        QString t = faz();
        if (m_pintando) {
            Celula &c = celula(index);
            c.texto = t;
            c.temTexto = true;
        }
        return t;
    }

    // Kept while the view paints.
    class Pintura
    {
    public:
        explicit Pintura(TCacheCelulas *cache)
            : m_cache(cache)
        {
            m_cache->m_pintando = true;
        }
        ~Pintura() { m_cache->m_pintando = false; }
        Pintura(const Pintura &) = delete;
        Pintura &operator=(const Pintura &) = delete;

    private:
        TCacheCelulas *m_cache;
    };

    // Off, every paint makes its texts again (to compare in measurements).
    static void setLigado(bool ligado) { s_ligado = ligado; }
    static bool ligado() { return s_ligado; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TDelegateCelulas;
    struct Celula
    {
        QString texto;
        bool temTexto = false;
    };
    // A text laid out on one line of a given width and font.
    struct Linha
    {
        QStaticText elidido;
        QSize tamanho; // of the elided text
        qreal largura = 0; // of the elided text, to the fraction of a pixel
        bool cabe = false; // the whole text fits on the line
    };
    struct ChaveLinha
    {
        QString texto;
        int largura;
        int modo; // Qt::TextElideMode
        QFont fonte;
        friend bool operator==(const ChaveLinha &a, const ChaveLinha &b)
        {
            return a.largura == b.largura && a.modo == b.modo && a.texto == b.texto && a.fonte == b.fonte;
        }
        friend size_t qHash(const ChaveLinha &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.texto, k.largura, k.modo, k.fonte);
        }
    };
    static quint64 chave(const QModelIndex &index)
    {
        return (quint64(quint32(index.row())) << 32) | quint32(index.column());
    }
    // Where the style puts one line of text in a cell: it depends on the cell's size and layout, not on the text.
    struct ChaveArea
    {
        QSize tamanho, decoracao;
        int features, posicao, alinhamento, direcao;
        QFont fonte;
        const QStyle *estilo;
        friend bool operator==(const ChaveArea &a, const ChaveArea &b)
        {
            return a.tamanho == b.tamanho && a.decoracao == b.decoracao && a.features == b.features
                && a.posicao == b.posicao && a.alinhamento == b.alinhamento && a.direcao == b.direcao
                && a.estilo == b.estilo && a.fonte == b.fonte;
        }
        friend size_t qHash(const ChaveArea &k, size_t seed = 0)
        {
            return qHashMulti(seed,
                              k.tamanho.width(),
                              k.tamanho.height(),
                              k.features,
                              k.alinhamento,
                              k.posicao,
                              k.direcao,
                              k.estilo,
                              k.fonte);
        }
    };
    Celula &celula(const QModelIndex &index);
    const Linha &linha(const QString &texto, int largura, Qt::TextElideMode modo, const QFont &fonte);
    QRect areaTexto(const QStyle *style, const QStyleOptionViewItem &opt, const QWidget *widget);

    QHash<quint64, Celula> m_celulas;
    QHash<ChaveLinha, Linha> m_linhas;
    QHash<ChaveArea, QRect> m_areas; // from the cell's top left
    bool m_pintando = false;
    static inline bool s_ligado = true;
};

// Paints a cell's one line of text from the cache: measured, elided and laid out once, not at every paint. Text
// that wraps (it does not fit and the view wraps) or is taller than its cell is left to the style.
class TDelegateCelulas : public QStyledItemDelegate
{
public:
    TDelegateCelulas(QObject *parent, TCacheCelulas *cache);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TCacheCelulas *m_cache;
};

// A header whose sections are measured once per caption: a view asks for every section's size after each change of
// its rows (the row numbers of the vertical header included), and the style lays each caption out to measure it.
// The size depends on the caption, the sort indicator and the header's font and style (the grids' models give no
// font, icon or size of their own).
class TCabecalhoMedido : public QHeaderView
{
public:
    explicit TCabecalhoMedido(Qt::Orientation orientation, QWidget *parent = nullptr);
    // The vertical header of a table view, set up as the view's own.
    static TCabecalhoMedido *linhas(QTableView *view);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    mutable QHash<QPair<QString, bool>, QSize> m_tamanhos;
};

#pragma once

#include "TField.h"
#include "TQuery.h"
#include "U_Form.h"

#include <QVariant>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class TDBGrid;

// Search style: the grid only, or grid and search panel.
enum pgStyle { pgSingle, pgWordSearch };

// A search condition on a column and the value bound to it.
struct TPredicado
{
    QString condicao; // for example "LIKE :VALOR_PESQUISA"
    QString valor; // the bound value, with the LIKE wildcards
};

// Name of the bound parameter of a search.
inline const QString &ParametroPesquisa()
{
    static const QString p = QStringLiteral("VALOR_PESQUISA");
    return p;
}

// The condition of a search operator ("Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=",
// "<>") on a value trimmed of blanks; the value always goes to the database as a bound parameter.
TPredicado Predicado(const QString &operador, const QString &valor);

// An operator combo: each item shows its operator in the user's language and keeps the operator itself as its data,
// which is what the search reads (OperadorEscolhido). TraduzOperadores shows them again after a language change.
void PreencheOperadores(QComboBox *combo, const QStringList &operadores);
void TraduzOperadores(QComboBox *combo);
QString OperadorEscolhido(const QComboBox *combo);

// Lower case of the letters A to Z only.
QString LowerAscii(const QString &s);

// Case option of a search.
enum class TCaixa { Maiusculas, Minusculas, Identico };

// The condition line ("WHERE <column expression> <predicate>") of a search on a field and the value to
// bind to ParametroPesquisa(). Non-text columns are compared as text where a text function or LIKE needs it.
TPredicado CondicaoPesquisa(const TField &field, const QString &operador, const QString &texto, TCaixa caixa);

// Runs a new search on a dialog's query: prepara edits the statement and binds the searched value, then the query
// opens again. When that fails the query is opened as it was before, so that the dialog searches normally after
// the error, which goes on to the caller.
void PesquisaRestaurando(TQuery &query, const std::function<void()> &prepara);

// The dialog behind TF_PesquisaGlobal5, TF_PesquisaGlobal2 and TF_PesquisaGlobal: a grid over the caller's statement,
// a search panel (column, operator, case option, value) and sorting by column title.
class TPesquisaDialogo : public TForm
{
    Q_OBJECT
public:
    struct Variante
    {
        QStringList operadores;
        QString botaoPesquisa; // name of the search button
        bool escondeRowid; // ROWID is hidden and not offered for searching
        bool confirmaUnico; // a search with one row confirms it
    };

    TPesquisaDialogo(const Variante &variante, QWidget *parent);
    ~TPesquisaDialogo() override;

    TSpeedButton *B_OK = nullptr;
    TSpeedButton *B_Cancela = nullptr;
    TSpeedButton *B_Localiza = nullptr; // B_Pesquisa in TF_PesquisaGlobal2
    TSpeedButton *B_Tabela = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    TDBGrid *DBGrid1 = nullptr;
    TQuery *Query = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr;
    QAction *N1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Localizar1 = nullptr;

    // Kept for callers of older designs; abre does not read them.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    void B_OKClick();
    void B_CancelaClick();
    // The search button, F3, the search field's menu and Enter in it.
    virtual void B_LocalizaClick();
    void Localizar1Click();
    void DBGrid1DblClick();
    void Word_SearchChange();
    void QueryAfterOpen();
    void FormShow(QObject *sender) override;

    // The operators in the order offered.
    const QStringList &Operadores() const { return m_variante.operadores; }
    bool SearchMode() const { return m_searchMode; }

protected:
    QVariant abre(const QString &sql,
                  int resultField,
                  int defaultField,
                  int defaultOperator,
                  pgStyle style,
                  const QString &orderField,
                  bool withOrder);
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Click on a column title.
    virtual void ordenaPorTitulo(const QString &fieldName);

private:
    Variante m_variante;
    bool m_searchMode = false;
    TToolBarStrip m_strip;
};

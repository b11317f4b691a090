#pragma once

#include "C_Form5.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

// What the caller hands to the justification screen, and the justification it hands back.
struct TDadosJustificativa
{
    double codigoEmpresa = 0;
    QChar tipo; // 'P' weight against the load lists, 'T' tare against the previous tare
    double idPesagem = 0;
    double pesagem1 = 0; // P: net weight; T: previous tare
    double pesagem2 = 0; // P: loaded weight; T: current tare
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    QString romaneio;
    // P: the load lists as shown (their stamp); the release is refused once they changed
    QString carimboRomaneio;
    QDateTime ultimaPesagem;
    QString placa;
    QString strMensagem;
    QString usuario;
    QString strJustificativa; // out: the justification, trimmed
};

// Takes the justification of a weight or tare divergence, records a weight release on the weighing's
// load lists and mails it to the releasing user's superiors. Closes with mrOk once it is recorded.
class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(QWidget *parent = nullptr);

    static constexpr int TamanhoJustificativa = 1020;

    TDadosJustificativa dadosJustificativa;

    TSpeedButton *btnGravar = nullptr;
    QAction *Gravar1 = nullptr; // Ctrl+S
    QLabel *pnlMensagemSuperior = nullptr;
    QFrame *pnlColunas = nullptr;
    QFrame *pnlLinhas = nullptr;
    QLabel *pnlCol01 = nullptr;
    QLabel *pnlCol02 = nullptr;
    QLabel *pnlCol03 = nullptr;
    QLabel *pnlCol04 = nullptr;
    QLabel *pnlCol05 = nullptr;
    QLabel *pnlLin01 = nullptr;
    QLabel *pnlLin02 = nullptr;
    QLabel *pnlLin03 = nullptr;
    QLabel *pnlLin04 = nullptr;
    QLabel *pnlLin05 = nullptr;
    QLabel *lblJustificativa = nullptr;
    QLabel *lblMensagemJustificativa = nullptr;
    QPlainTextEdit *memoJustificativa = nullptr;
    QPlainTextEdit *mmNotificacaoPeso = nullptr;
    QPlainTextEdit *mmNotificacaoTara = nullptr;

    void FormShow(QObject *sender) override;
    void btnGravarClick();

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lays out the five cells of a row side by side over its whole width.
    static void distribuiCelulas(QFrame *linha, const QList<QLabel *> &celulas);
    void limitaJustificativa();
    void gravaLiberacao();
    void enviaNotificacao();
    QList<QLabel *> m_colunas;
    QList<QLabel *> m_valores;
};

/*
 * Tries a typed user and password by opening a separate connection with them, against the server
 * and database the main connection is using. Activation proposes the current database user, OK
 * attempts the login, and Cancel closes that connection and the form. A successful OK leaves its
 * result in the public fields and ends the form with mrOk; a refused one keeps the form open for
 * another try.
 */
#include "U_LoginOrdemCompra.h"

#include "DbError.h"
#include "TQuery.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"

#include <QAction>
#include <QMenu>

QPointer<TF_LoginOrdemCompra> F_LoginOrdemCompra;

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget *parent)
    : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ok1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Ok1"), QKeySequence(Qt::Key_Return));
    Ok1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancel1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Cancel1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    connectGuarded(B_Ok, &QToolButton::clicked, this, [this] { B_OkClick(); });
    connectGuarded(B_Cancel, &QToolButton::clicked, this, [this] { B_CancelClick(); });
    connectGuarded(Ok1, &QAction::triggered, this, [this] { B_OkClick(); });
    connectGuarded(Cancel1, &QAction::triggered, this, [this] { B_CancelClick(); });
    F_LoginOrdemCompra = this;
    TF_LoginOrdemCompra::retranslateUi();
}

void TF_LoginOrdemCompra::retranslateUi()
{
    TCF_Login::retranslateUi();
    Ok1->setText(tr("&Ok"));
    Cancel1->setText(tr("&Cancel"));
}

void TF_LoginOrdemCompra::FormActivate()
{
    TCF_Login::FormActivate();
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();
}

void TF_LoginOrdemCompra::B_OkClick()
{
    // Closed first, so a connection left by an earlier try cannot pass for a success at the
    // Connected() test below.
    Database_Login->Close();
    QStringList &params = Database_Login->Params();
    params.clear();
    // the server and database of "Data_Base"
    if (const TDatabase *base = TDatabase::find(QStringLiteral("Data_Base")); base && base->Handle()) {
        PGconn *h = base->Handle();
        params << QStringLiteral("HOST=") + QString::fromUtf8(PQhost(h))
               << QStringLiteral("PORT=") + QString::fromUtf8(PQport(h))
               << QStringLiteral("DATABASE NAME=") + QString::fromUtf8(PQdb(h));
    }
    params << QStringLiteral("USER NAME=") + Edit1->text();
    // An empty password would let the client library take one from the environment or a password file.
    if (!Edit2->text().isEmpty()) {
        params << QStringLiteral("PASSWORD=") + Edit2->text();
        // A failed open is not told here: the Connected() test decides, and a blank password,
        // which skips this block, ends in the same refusal.
        try {
            Database_Login->Open();
        } catch (...) {
        }
        // Runs after success and failure alike, so the password does not stay in the connection's
        // parameters.
        params.removeIf([](const QString &p) { return p.startsWith(QLatin1String("PASSWORD="), Qt::CaseInsensitive); });
    }

    if (!Database_Login->Connected()) {
        conectou = false;
        MensagemErro(tr("Senha e usuário não combinam !"));
        current_user.clear();
        Edit2->setFocus();
        // Abort leaves the handler, so the user lookup and mrOk below are reached only with an
        // open connection.
        Abort();
    }
    conectou = true;
    current_user = Edit1->text();
    Edit2->clear();
    TQuery q;
    // The lookup runs on the connection just opened, as the user who logged in.
    q.setDatabase(Database_Login);
    q.SQL() = PesagemSQL::codigoUsuario();
    q.ParamByName(QStringLiteral("usuario")).setAsString(current_user);
    q.Open();
    codigo_user = q.FieldByName(QStringLiteral("id")).AsInteger();
    setModalResult(mrOk);
}

void TF_LoginOrdemCompra::B_CancelClick()
{
    Database_Login->Close();
    Close();
}

#pragma once

#include "C_Login.h"

#include <QPointer>

class QAction;
class QMenu;

// The supervisor login that guards a divergence release: tries the typed user and password on a
// connection of their own; the caller reads conectou, current_user and codigo_user, then frees it.
class TF_LoginOrdemCompra : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget *parent = nullptr);

    QMenu *PopupMenu1 = nullptr;
    QAction *Ok1 = nullptr;
    QAction *Cancel1 = nullptr;

    bool conectou = false;
    QString current_user;
    qint64 codigo_user = 0;

    void FormActivate() override;
    void B_OkClick();
    void B_CancelClick();

protected:
    void retranslateUi() override;
};

// The login screen while it exists.
extern QPointer<TF_LoginOrdemCompra> F_LoginOrdemCompra;

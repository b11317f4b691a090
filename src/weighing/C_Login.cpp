/*
 * Builds a fixed-size login form: two buttons, three labels, two edit boxes and a connection
 * object. Nothing is connected to the buttons and the connection is not opened here. The
 * constructor creates the widgets without captions and retranslateUi fills them in, so it must run
 * after all of them exist.
 */
#include "C_Login.h"

#include <QGridLayout>
#include <QValidator>

namespace {

// Lower case for everything that enters the box, typed or pasted.
class TMinusculas : public QValidator
{
public:
    using QValidator::QValidator;
    // QLineEdit takes back the changed text, so the conversion happens in the box itself: "AbC"
    // becomes "abc". Returning Acceptable for any input means no character is refused.
    State validate(QString &input, int &) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

TCF_Login::TCF_Login(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    B_Ok = m_strip.addButton(QStringLiteral("B_Ok"), QStyle::SP_DialogOkButton);
    B_Cancel = m_strip.addButton(QStringLiteral("B_Cancel"), QStyle::SP_DialogCancelButton);

    QWidget *area = ClientArea();
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(12, 10, 12, 12);
    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(area);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(area);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(area);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(area);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setValidator(new TMinusculas(Edit2));
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    grade->addWidget(Label1, 0, 0, 1, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Edit1, 1, 1);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(Edit2, 2, 1);

    Database_Login = new TDatabase(this);
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Database_Login->setDatabaseName(QStringLiteral("Database_Login"));

    setFixedSize(300, 150);
    // The qualified name fixes the call to this class; an override in a derived class could rely
    // on widgets that are not built yet.
    TCF_Login::retranslateUi();
}

void TCF_Login::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
    B_Ok->setText(tr("&OK"));
    B_Cancel->setText(tr("&Cancel"));
}

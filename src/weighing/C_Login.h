#pragma once

#include "C_Global_Form5.h"
#include "TDatabase.h"

#include <QLabel>
#include <QLineEdit>

// Layout of the login screens: user name and password under the toolbar buttons OK and Cancel, and the
// connection Database_Login that tries the typed login on the server of "Data_Base".
class TCF_Login : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    TSpeedButton *B_Ok = nullptr;
    TSpeedButton *B_Cancel = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    // Shows "*" for every character and turns what is typed or pasted into lower case.
    QLineEdit *Edit2 = nullptr;
    TDatabase *Database_Login = nullptr;

protected:
    void retranslateUi() override;
};

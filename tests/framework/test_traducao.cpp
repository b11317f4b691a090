#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "C_Form5.h"
#include "U_Erro.h"
#include "U_Mensagem.h"

#include <QAction>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Installs the module's translation of a language ("" for Portuguese) as the dispatcher does.
class Idioma
{
public:
    explicit Idioma(const QString &code)
    {
        if (code.isEmpty())
            return;
        m_translator = std::make_unique<QTranslator>();
        loaded = m_translator->load(QStringLiteral(":/i18n/balancao_") + code + QStringLiteral(".qm"));
        QCoreApplication::installTranslator(m_translator.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~Idioma()
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
    }
    bool loaded = true;

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace

TEST(Translations, ScreensAndBoxesInTheThreeLanguages)
{
    struct Case
    {
        const char *code;
        QStringList entryGrid; // B_Novo, B_Altera, B_Exclui, B_Localiza, B_Filtro, B_Print, B_Sair, Sair1
        QStringList detail; // IDS_0, IDS_1, B_Novo, B_Grava, Adiciona1, Modifica1, Exclui1, B_Sair
        QStringList boxes; // yes, no, cancel, caption of confirmation, error, information, warning
        QString listagem;
    };
    const Case cases[] = {
        {"",
         {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair", "&Sair"},
         {"Deseja excluir registro?",
          "Dados alterados. Deseja gravar o registro?",
          "&Novo",
          "&Grava",
          "&Adiciona",
          "&Modifica",
          "&Exclui",
          "&Sair"},
         {"&Sim", "&Não", "Cancela", "Confirmação", "Erro", "Informação", "Advertência"},
         "Listagem "},
        {"es",
         {"&Nuevo", "&Edita", "&Borra", "En&contra", "&Filtro", "&Imprime", "&Salir", "&Salir"},
         {"Desea borrar el registro?",
          "Desea gravar el registro?",
          "&Nuevo",
          "&Grava",
          "&Añade",
          "&Modifica",
          "&Borra",
          "&Salir"},
         {"&Si", "&No", "Cancela", "Confirmação", "Error", "Información", "Advertência"},
         "Listado "},
        {"en",
         {"&New", "&Edit", "&Delete", "&Find", "&Filter", "&Print", "E&xit", "E&xit"},
         {"Do you delete record?", "Do you save record?", "&New", "&Grava", "&Adds", "&Modifica", "&Delete", "E&xit"},
         {"&Yes", "&No", "Cancel", "Confirm", "Error", "Information", "Warning"},
         "Report "},
    };
    // Screens created before the switch follow it.
    TF_EntryGrid5 lista;
    TF_DetailGrid5 detalhe;
    for (const Case &c : cases) {
        Idioma idioma(QString::fromLatin1(c.code));
        ASSERT_TRUE(idioma.loaded) << c.code;
        EXPECT_EQ((QStringList {lista.B_Novo->text(),
                                lista.B_Altera->text(),
                                lista.B_Exclui->text(),
                                lista.B_Localiza->text(),
                                lista.B_Filtro->text(),
                                lista.B_Print->text(),
                                lista.B_Sair->text(),
                                lista.Sair1->text()}),
                  c.entryGrid)
            << c.code;
        EXPECT_EQ((QStringList {TF_DetailGrid5::IDS_0(),
                                TF_DetailGrid5::IDS_1(),
                                detalhe.B_Novo->text(),
                                detalhe.B_Grava->text(),
                                detalhe.Adiciona1->text(),
                                detalhe.Modifica1->text(),
                                detalhe.Exclui1->text(),
                                detalhe.B_Sair->text()}),
                  c.detail)
            << c.code;
        EXPECT_EQ((QStringList {TMensagemTextos::yes(),
                                TMensagemTextos::no(),
                                TMensagemTextos::cancel(),
                                TMensagemTextos::caption(mtConfirmation),
                                TMensagemTextos::caption(mtError),
                                TMensagemTextos::caption(mtInformation),
                                TMensagemTextos::caption(mtWarning)}),
                  c.boxes)
            << c.code;
        EXPECT_EQ(QCoreApplication::translate("TF_EntryGrid5", "Listagem "), c.listagem) << c.code;
        TScriptedMessages boxes;
        Confirma(QStringLiteral("?"));
        EXPECT_EQ(boxes.boxes().first().caption, c.boxes.at(3)) << c.code;
    }
    EXPECT_EQ(lista.B_Novo->text(), QStringLiteral("&Novo"));
}

TEST(Translations, EveryTextOfTheSharedScreensIsTranslated)
{
    for (const char *code : {"es", "en"}) {
        QTranslator t;
        ASSERT_TRUE(t.load(QStringLiteral(":/i18n/balancao_") + QString::fromLatin1(code) + QStringLiteral(".qm")));
        EXPECT_FALSE(t.isEmpty());
        const char *samples[][2] = {{"TF_FiltroGlobal2", "Erro no Critério de Seleção!"},
                                    {"TF_Erro", "Copiar informações técnicas"},
                                    {"TPesquisaDialogo", "&Maiúsculas"},
                                    {"TExportacaoTextos", "Exportação do grid concluída."},
                                    {"TF_Single_Form5", "Fechar a tela"}};
        for (const auto &s : samples)
            EXPECT_FALSE(t.translate(s[0], s[1]).isEmpty()) << code << " " << s[1];
    }
}

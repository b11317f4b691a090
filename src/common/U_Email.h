#pragma once

#include <QString>

// Sends one e-mail through an SMTP server and returns when the server has taken it; raises an
// Exception with a Portuguese message when the server cannot be reached or refuses the mail.
//
// The POP3 server and its login (hostPop, portaPop, usuarioPop, senhaPop) are not used: this client
// logs in on the SMTP server itself, with usuarioSmtp and senhaSmtp when autenticacao is not 0.
// seguranca not 0: TLS, implicit on port 465, STARTTLS required on any other port.
// destinatarios and copia: addresses separated by ";" or ","; the mail goes to those the server takes
// and fails only when it takes none. corpo is sent as UTF-8 with the
// content type tipoConteudo ("text/plain" when empty). confirmacaoLeitura not 0 asks for a read
// receipt; prioridade 1 (highest) to 5 (lowest) is sent as X-Priority, 0 sends none.
void Enviar(const QString &hostPop,
            int portaPop,
            const QString &usuarioPop,
            const QString &senhaPop,
            const QString &hostSmtp,
            int portaSmtp,
            const QString &usuarioSmtp,
            const QString &senhaSmtp,
            const QString &remetente,
            const QString &nomeRemetente,
            const QString &destinatarios,
            const QString &assunto,
            const QString &copia,
            const QString &corpo,
            int autenticacao,
            int seguranca,
            const QString &tipoConteudo,
            int confirmacaoLeitura,
            int prioridade);

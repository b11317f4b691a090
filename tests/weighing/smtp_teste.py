#!/usr/bin/python3
"""SMTP server for the mail tests.

Prints its port on the first line of stdout, then serves until it is terminated. Every message it
accepts is written into the folder as <n>.json with the envelope, the login used and the decoded
headers and body. --recusa rcpt|data answers 550/554 at that step; --usuario/--senha require a login.
"""
import argparse
import email
import email.policy
import json
import os
import signal
import socket
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Guarda:
    def __init__(self, pasta, recusa):
        self.pasta = pasta
        self.recusa = recusa
        self.contador = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.recusa == "rcpt":
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.recusa == "data":
            return "554 5.7.1 Mensagem recusada"
        bruto = envelope.original_content or envelope.content
        msg = email.message_from_bytes(bruto, policy=email.policy.default)
        # address headers as sent (a malformed address must not break the server), unfolded
        cru = email.message_from_bytes(bruto, policy=email.policy.compat32)

        def endereco(nome):
            valor = cru[nome]
            return None if valor is None else str(valor).replace("\r\n", "").replace("\n", "")

        login = None
        if session.auth_data is not None:
            login = getattr(session.auth_data, "login", None)
            if isinstance(login, bytes):
                login = login.decode()
        registro = {
            "envelope_from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "login": login,
            "from": str(msg["From"]),
            "to": endereco("To"),
            "cc": endereco("Cc"),
            "subject": str(msg["Subject"]),
            "content_type": msg.get_content_type(),
            "charset": msg.get_content_charset(),
            "x_priority": msg["X-Priority"],
            "receipt": msg["Disposition-Notification-To"],
            "body": msg.get_content(),
            "crlf_only": b"\n" not in bruto.replace(b"\r\n", b"") and b"\r" not in bruto.replace(b"\r\n", b""),
        }
        self.contador += 1
        final = os.path.join(self.pasta, "%d.json" % self.contador)
        with open(final + ".tmp", "w", encoding="utf-8") as f:
            json.dump(registro, f, ensure_ascii=False)
        os.rename(final + ".tmp", final)
        return "250 OK"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("pasta")
    p.add_argument("--recusa", choices=["rcpt", "data"])
    p.add_argument("--usuario")
    p.add_argument("--senha")
    a = p.parse_args()

    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        porta = s.getsockname()[1]

    opcoes = {}
    if a.usuario is not None:
        def autentica(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login.decode() == a.usuario and auth_data.password.decode() == a.senha
            return AuthResult(success=ok, handled=False, auth_data=auth_data)

        opcoes = dict(authenticator=autentica, auth_required=True, auth_require_tls=False)

    controller = Controller(Guarda(a.pasta, a.recusa), hostname="127.0.0.1", port=porta, **opcoes)
    controller.start()
    print(porta, flush=True)
    fim = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: fim.set())
    signal.signal(signal.SIGINT, lambda *_: fim.set())
    fim.wait()
    controller.stop()


if __name__ == "__main__":
    main()

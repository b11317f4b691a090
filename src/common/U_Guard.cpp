/*
 * Last stop for the exceptions that Guard catches: handleCurrent turns the exception in flight
 * into a call of HandleException, which passes it to the one installed handler, or to the plain
 * error box when none is set. EAbort ends silently, and a failing handler falls back to the box
 * and then to the log.
 */
#include "U_Guard.h"

#include "U_Mensagem.h"

#include <QDebug>

namespace {

ErrorHandler &installed()
{
    static ErrorHandler h;
    return h;
}

void defaultHandler(QObject *, const std::exception &error)
{
    MensagemErro(ErrorMessage(error));
}

} // namespace

void SetErrorHandler(ErrorHandler handler)
{
    installed() = std::move(handler);
}

ErrorHandler CurrentErrorHandler()
{
    return installed();
}

QString ErrorMessage(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const Exception *>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

void HandleException(QObject *sender, const std::exception &error) noexcept
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    try {
        if (const ErrorHandler &h = installed()) {
            h(sender, error);
            return;
        }
        defaultHandler(sender, error);
        return;
    } catch (const EAbort &) {
        // An abort raised by the handler itself is final: no fallback box follows.
        return;
    } catch (const std::exception &failure) {
        qWarning().noquote() << "error handler failed:" << ErrorMessage(failure);
    } catch (...) {
        qWarning().noquote() << "error handler failed";
    }
    // The installed handler failed: the plain box still tells the user.
    try {
        defaultHandler(sender, error);
    } catch (...) {
        qWarning().noquote() << ErrorMessage(error);
    }
}

namespace guard_detail {

void handleCurrent(QObject *sender) noexcept
{
    try {
        // Rethrowing needs an active catch block, as in Guard; called outside one, this would end
        // the program.
        throw;
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        HandleException(sender, e);
    } catch (...) {
        HandleException(sender, Exception(QStringLiteral("Erro desconhecido")));
    }
}

} // namespace guard_detail

/*
 * Each listed window class owns one slot, its position in WindowOrder, and m_receivers is sized to
 * that list. Registering fills a slot, and applying a scheme walks the slots in list order.
 */
#include "core/scheme/Colorir.h"

const QStringList &TColorir::WindowOrder()
{
    static const QStringList order{
        QStringLiteral("TFormInsertTela"),     QStringLiteral("TFormInsertMenu"),
        QStringLiteral("TFormInicial"),        QStringLiteral("TFormFuncoes"),
        QStringLiteral("TFormComponents"),     QStringLiteral("TFormAddSistema"),
        QStringLiteral("TFormAddMenu"),        QStringLiteral("TFormTemporizacao"),
        QStringLiteral("TFormTemplate"),       QStringLiteral("TFormSimulando"),
        QStringLiteral("TFormAddIndividual"),  QStringLiteral("TFormAddCenas"),
        QStringLiteral("TFormAddAcelerometro"), QStringLiteral("TFormMenu"),
        QStringLiteral("TFormMon"),            QStringLiteral("TFormPda"),
        QStringLiteral("TFormPocket"),         QStringLiteral("TFormProjeto"),
        QStringLiteral("TFormPropriedades"),   QStringLiteral("TFormNomearTemplate"),
        QStringLiteral("TAutoInstaller"),
    };
    return order;
}

bool TColorir::Register(const QString &className, QObject *owner, Setter setter)
{
    // indexOf needs the whole class name to match exactly. An unlisted name, a null owner or an
    // empty setter keeps nothing.
    const int slot = WindowOrder().indexOf(className);
    if (slot < 0 || !owner || !setter)
        return false;
    m_receivers[size_t(slot)] = Receiver{owner, std::move(setter)};
    return true;
}

bool TColorir::IsRegistered(const QString &className) const
{
    const int slot = WindowOrder().indexOf(className);
    // owner is a QPointer, so it reads null once the window is destroyed, and the slot then counts
    // as free.
    return slot >= 0 && m_receivers[size_t(slot)].owner;
}

void TColorir::ApplyScheme(int code)
{
    // The code is stored first, and even when no window is registered.
    m_colorScheme = code;
    for (const Receiver &receiver : m_receivers) {
        if (receiver.owner)
            receiver.setter(code);
    }
}

/*
 * Static lookups into the cursor table held by the running TApplication's context. Each call finds
 * that table anew, so registering does nothing and lookups answer the arrow while no TApplication
 * exists.
 */
#include "CursorTable.h"

#include "Application.h"

#include <QBitmap>

TCursorTable* TCursorTable::running() {
    TApplication* app = TApplication::instance();
    return app ? &app->context().cursors : nullptr;
}

void TCursorTable::registerCursor(int number, const QCursor& cursor) {
    if (TCursorTable* table = running())
        table->m_cursors.insert(number, cursor);
}

bool TCursorTable::contains(int number) {
    const TCursorTable* table = running();
    return table && table->m_cursors.contains(number);
}

QCursor TCursorTable::cursor(int number) {
    const TCursorTable* table = running();
    // value() with a default answers the arrow for a number never registered, without adding that
    // number to the table.
    return table ? table->m_cursors.value(number, QCursor(Qt::ArrowCursor))
                 : QCursor(Qt::ArrowCursor);
}

QCursor TCursorTable::loadHand() {
    const QBitmap bitmap(QStringLiteral(":/cursors/hand.xbm"));
    const QBitmap mask(QStringLiteral(":/cursors/hand-mask.xbm"));
    return QCursor(bitmap, mask, 5, 0);
}

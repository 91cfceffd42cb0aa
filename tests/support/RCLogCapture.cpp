// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCLogCapture.h"

namespace {

// Kept outside the class because Qt's message handler is a plain function without an object;
// captures alive together share this list.
QList<RCLogCapture::Line> g_lines;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A context may carry no category, which becomes an empty text.
    g_lines.append({type, QString::fromLatin1(context.category ? context.category : ""), message});
}

} // namespace

RCLogCapture::RCLogCapture()
    : m_previous(qInstallMessageHandler(capture))
{
    // Lines left by an earlier capture go, so each one starts empty.
    g_lines.clear();
}

RCLogCapture::~RCLogCapture()
{
    // Nested captures must end in reverse order, or a wrong handler stays installed.
    qInstallMessageHandler(m_previous);
}

const QList<RCLogCapture::Line> &RCLogCapture::lines() const
{
    return g_lines;
}

bool RCLogCapture::contains(QtMsgType type, const QString &message) const
{
    // Both type and whole text must match; the category is not compared.
    return std::any_of(g_lines.cbegin(), g_lines.cend(),
                       [&](const Line &line) { return line.type == type && line.message == message; });
}

int RCLogCapture::count(const QString &message) const
{
    return static_cast<int>(
        std::count_if(g_lines.cbegin(), g_lines.cend(), [&](const Line &line) { return line.message == message; }));
}

void RCLogCapture::clear()
{
    g_lines.clear();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCNetworkViewController.h"

#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "views/RCContentView.h"
#include "views/RCGraphTextField.h"
#include "views/RCGraphView.h"
#include "views/RCScatterPlot.h"
#include "views/RCTabStyle.h"
#include "views/RCValueTextField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

// Draws a session's inbound and outbound bandwidth as two curves over one time axis, with the
// current rates and a legend on top and the totals below. The controller is the plots' data
// source: it keeps no samples, but answers numberOfRecordsForPlot and numberForPlot from the
// session's measurement buffer, using these identifiers to tell the curves apart. A bandwidth
// notification refreshes everything, a router info notification just the rates and totals. Times
// on the axis are seconds since m_referenceDateInPast, which is set once during construction.
const QString RCNetworkViewController::inboundIdentifier = QStringLiteral("Inbound");
const QString RCNetworkViewController::outboundIdentifier = QStringLiteral("Outbound");

namespace {

QString coloredHtml(const QString &text, const QColor &color)
{
    // The text is filled in last, so a "%1" inside it is not taken for a place to fill, and it is
    // escaped so that a translation with "<" or "&" shows as written.
    return QStringLiteral("<span style=\"color: rgba(%1, %2, %3, %4)\">%5</span>")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF())
        .arg(text.toHtmlEscaped());
}

} // namespace

RCNetworkViewController::RCNetworkViewController(RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCViewController(parent)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    // The order matters: the later steps use the widgets made here, updateGUI needs the reference
    // date from initializeGraph, and registering last means no notification meets a half-built
    // view.
    loadLayout();
    m_contentView->setColorType(1);
    configureLabels();
    initializeGraph();
    updateGUI();
    registerForNotifications();
}

RCNetworkViewController::~RCNetworkViewController()
{
    unregisterFromNotifications();
}

void RCNetworkViewController::loadLayout()
{
    auto *rootLayout = new QVBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_contentView = new RCContentView(this);
    rootLayout->addWidget(m_contentView);

    auto *layout = new QVBoxLayout(m_contentView);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);

    m_graphHostView = new RCGraphView(m_contentView);
    m_graphHostView->setMinimumHeight(120);
    m_graphHostView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch gives the graph all the spare height; the row of totals keeps its own.
    layout->addWidget(m_graphHostView, 1);

    // The rates and the legend float over the graph's upper corners.
    const QFont rateFont = RCTabStyle::scaledFont(font(), 0.9);
    auto *overlay = new QGridLayout(m_graphHostView);
    overlay->setContentsMargins(4, 4, 4, 4);
    overlay->setSpacing(3);
    m_inboundTextField = new RCGraphTextField(m_graphHostView);
    m_outboundTextField = new RCGraphTextField(m_graphHostView);
    for (RCGraphTextField *field : {m_inboundTextField, m_outboundTextField}) {
        field->setFont(rateFont);
        // A hidden rate keeps its place, so the other one does not jump.
        QSizePolicy policy = field->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        field->setSizePolicy(policy);
    }
    // The legend sits over the graph too, on the same dark ground as the rates.
    m_inOutTextField = new RCGraphTextField(m_graphHostView);
    m_inOutTextField->setFont(rateFont);
    m_inOutTextField->setTextFormat(Qt::RichText);
    overlay->addWidget(m_inboundTextField, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    overlay->addWidget(m_outboundTextField, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    overlay->addWidget(m_inOutTextField, 0, 1, Qt::AlignRight | Qt::AlignTop);
    // Column 0 takes the spare width, which pushes the legend to the right edge, and the empty row
    // 2 takes the spare height, which holds both rates at the top.
    overlay->setColumnStretch(0, 1);
    overlay->setRowStretch(2, 1);

    const QFont captionFont = RCTabStyle::scaledFont(font(), 0.85);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(6);
    // The field is taken as a reference to the member pointer, so each call creates the widget and
    // stores it in the member named.
    const auto addTotal = [&](const char *captionKey, RCValueTextField *&field) {
        auto *caption = new QLabel(RCLocalizedString(captionKey), m_contentView);
        caption->setFont(captionFont);
        RCTabStyle::setTextColor(caption, RCTabStyle::captionColor());
        field = new RCValueTextField(m_contentView);
        RCTabStyle::setTextColor(field, RCTabStyle::valueColor());
        totals->addWidget(caption);
        totals->addWidget(field);
    };
    addTotal(RCLocalizableKey("InboundTotal"), m_inboundTotalTextField);
    totals->addStretch(1);
    addTotal(RCLocalizableKey("OutboundTotal"), m_outboundTotalTextField);
    layout->addLayout(totals);
}

// The main view sizes the tab by this. The height is at least 164 and grows when larger fonts need
// it: a layout that asks for 150 gives 300 by 164, one that asks for 190 gives 300 by 190.
QSize RCNetworkViewController::sizeHint() const
{
    return QSize(300, std::max(164, layout()->sizeHint().height()));
}

void RCNetworkViewController::configureLabels()
{
    m_inboundTextField->setTextColor(inboundColor());
    m_outboundTextField->setTextColor(outboundColor());
    m_inOutTextField->setText(coloredHtml(RCLocalizedString("in"), inboundColor()) +
                              coloredHtml(QStringLiteral("/"), QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1.0f)) +
                              coloredHtml(RCLocalizedString("out"), outboundColor()));
    m_inOutTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (RCValueTextField *field : {m_inboundTotalTextField, m_outboundTotalTextField})
        field->setNilPlaceholder(QStringLiteral("\u2013"));
}

void RCNetworkViewController::initializeGraph()
{
    // Fixed for the life of the view. Moving it later would shift the samples already on the axis,
    // since numberForPlot measures every date from here.
    m_referenceDateInPast = QDateTime::currentDateTimeUtc().addSecs(-static_cast<qint64>(referenceSecondsInPast));
    m_graphHostView->setPaddings(QMarginsF(0, 0, 0, 0));
    m_graphHostView->setPlotAreaBorderLineStyle(1.0, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.2f));
    configureSpaceForGraph(m_graphHostView, measurementsBuffer());
    // The outbound line is added last, so it is drawn over the inbound one.
    m_graphHostView->addPlot(initializedPlotWithIdentifier(inboundIdentifier, QColor::fromRgbF(0.4f, 1.0f, 0.4f, 1.0f),
                                                           QColor::fromRgbF(0.3f, 1.0f, 0.3f, 0.8f)));
    m_graphHostView->addPlot(initializedPlotWithIdentifier(outboundIdentifier, QColor::fromRgbF(1.0f, 0.4f, 0.4f, 1.0f),
                                                           QColor::fromRgbF(1.0f, 0.3f, 0.3f, 0.8f)));
}

std::unique_ptr<RCScatterPlot> RCNetworkViewController::initializedPlotWithIdentifier(const QString &identifier,
                                                                                      const QColor &lineColor,
                                                                                      const QColor &gradientStartColor)
{
    auto plot = std::make_unique<RCScatterPlot>(identifier, this);
    plot->setLineWidth(plotLineWidth);
    plot->setLineColor(lineColor);
    // The gradient ends in the same colour with no opacity, so it fades out without passing
    // through another hue.
    QColor transparent = gradientStartColor;
    transparent.setAlphaF(0);
    plot->setAreaFill(gradientStartColor, transparent, -90);
    plot->setAreaBaseValue(plotAreaBaseValue);
    return plot;
}

// The buffer belongs to the session, so the pointer is fetched anew for each use and not kept;
// null means there is no session.
const RCBWMeasurementBuffer *RCNetworkViewController::measurementsBuffer() const
{
    RCRouter *router = representedObject();
    return router ? &router->measurementsBuffer() : nullptr;
}

void RCNetworkViewController::configureSpaceForGraph(RCGraphView *graph,
                                                     const RCBWMeasurementBuffer *measurementsBuffer) const
{
    const double now = static_cast<double>(m_referenceDateInPast.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    // The second number is a length, not an end: with now at 1000 and visibleSeconds at 100, the
    // axis starts at 900 and covers 100 seconds up to the present.
    graph->setXRange({now - visibleSeconds, visibleSeconds});
    // Both curves share one scale, set by the higher of the two peaks. The lower limit keeps the
    // range from shrinking to nothing when there is no traffic or no session.
    double maximum = minimumYRange;
    if (measurementsBuffer)
        maximum = std::max({maximum, measurementsBuffer->maxInbound(), measurementsBuffer->maxOutbound()});
    graph->setYRange({0, maximum});
}

void RCNetworkViewController::updateGUI()
{
    RCViewController::updateGUI();
    updatePlot();
    updateBandwidthValues();
    updateUsage();
}

void RCNetworkViewController::updatePlot()
{
    // The time range ends at the present, so it has to be set again before each redraw or new
    // samples would fall outside it.
    configureSpaceForGraph(m_graphHostView, measurementsBuffer());
    // The graph's own reload also drops its cached drawing, whether or not the range moved.
    m_graphHostView->reloadData();
}

void RCNetworkViewController::updateBandwidthValues()
{
    const RCBWMeasurementBuffer *buffer = measurementsBuffer();
    std::optional<RCBWMeasurement> newest = buffer ? buffer->lastObject() : std::nullopt;
    // The newest sample of a session that is not active is no current rate: the rates clear, the graph
    // keeps the history.
    const RCRouter *router = representedObject();
    if (router && !router->isActive())
        newest.reset();
    // Zero stands for "no rate" and hides the field, whether there is no session, no sample yet or
    // no traffic.
    bandwidthTextFieldSetBandwidthValue(m_inboundTextField, newest ? newest->inbound : 0);
    bandwidthTextFieldSetBandwidthValue(m_outboundTextField, newest ? newest->outbound : 0);
}

void RCNetworkViewController::updateUsage()
{
    // Totals the router reports (i2pd does, the Java router does not), in the rates' binary units.
    const RCRouter *router = representedObject();
    const RCRouterInfo *info = router && router->isActive() ? router->routerInfo() : nullptr;
    // Keeps a total that was not reported apart from a reported zero: the first stays empty, the
    // second becomes text.
    const auto total = [](const std::optional<qint64> &bytes) -> std::optional<QString> {
        if (!bytes)
            return std::nullopt;
        return totalText(*bytes);
    };
    m_inboundTotalTextField->setStringValue(info ? total(info->totalReceivedBytes()) : std::nullopt);
    m_outboundTotalTextField->setStringValue(info ? total(info->totalSentBytes()) : std::nullopt);
}

QString RCNetworkViewController::bandwidthText(double bytesPerSecond)
{
    // Clamped, since converting an out-of-range double to an integer is undefined; NaN compares false.
    const qint64 bytes = !(bytesPerSecond > 0)                     ? 0
                         : bytesPerSecond >= 9.2233720368547758e18 ? std::numeric_limits<qint64>::max()
                                                                   : static_cast<qint64>(std::trunc(bytesPerSecond));
    // Units of 1024 bytes, named as such ("KiB", "MiB").
    const QString size = QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
    const QString format = RCLocalizedString("BandwidthPerSecTemplate");
    // Without its text the key shows as itself and has no place for the size; the size alone says more.
    return format.contains(QLatin1String("%1")) ? format.arg(size) : size;
}

QString RCNetworkViewController::totalText(qint64 bytes)
{
    // For example, 1048576 bytes read "1.0 MiB" in an English locale.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

void RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(RCGraphTextField *field, double value)
{
    // Written so that NaN, which compares false, hides the field too.
    if (value > 0)
        field->setText(bandwidthText(value));
    // A hidden field keeps its last text, and through its size policy its place as well.
    field->setHidden(!(value > 0));
}

void RCNetworkViewController::routerDidUpdateRouterInfo()
{
    // Status answers bring no samples: the graph is drawn again only when a sample arrives.
    if (window()->isVisible()) {
        updateBandwidthValues();
        updateUsage();
    }
}

void RCNetworkViewController::routerDidUpdateBandwidth()
{
    // A new sample moves the curves, so this takes the full update with the redraw.
    if (window()->isVisible())
        updateGUI();
}

quint64 RCNetworkViewController::numberOfRecordsForPlot(const RCScatterPlot & /*plot*/) const
{
    const RCBWMeasurementBuffer *buffer = measurementsBuffer();
    // Without a session the plots have no records, which leaves the graph empty.
    return buffer ? buffer->count() : 0;
}

std::optional<float> RCNetworkViewController::numberForPlot(const RCScatterPlot &plot, RCScatterPlotField field,
                                                            quint64 index) const
{
    const RCBWMeasurementBuffer *buffer = measurementsBuffer();
    // Checked against the buffer as it is now, so an index from an earlier count yields no value
    // instead of a read past the end.
    if (!buffer || index >= buffer->count())
        return std::nullopt;
    const RCBWMeasurement &measurement = buffer->objectAtIndex(index);
    switch (field) {
    case RCScatterPlotField::X:
        // Subtracted as whole milliseconds and in double before narrowing. A float has 24
        // significant bits, so seconds since 1970, about 1.7 billion, would be rounded to steps of
        // 128; seconds since the nearer reference date stay fine enough to tell samples apart.
        return static_cast<float>(static_cast<double>(m_referenceDateInPast.msecsTo(measurement.date)) / 1000.0);
    case RCScatterPlotField::Y:
        if (plot.identifier() == inboundIdentifier)
            return static_cast<float>(measurement.inbound);
        if (plot.identifier() == outboundIdentifier)
            return static_cast<float>(measurement.outbound);
        // A plot with any other identifier gets a flat line at zero.
        return 0.0f;
    }
    return std::nullopt;
}

void RCNetworkViewController::registerForNotifications()
{
    if (!m_notificationCenter)
        return;
    // Both callbacks ignore the object they are given and read this view's own session.
    m_notificationCenter->addObserver(this, RCRouterDidUpdateRouterInfoNotification,
                                      [this](QObject *) { routerDidUpdateRouterInfo(); });
    m_notificationCenter->addObserver(this, RCRouterDidUpdateBandwidthNotification,
                                      [this](QObject *) { routerDidUpdateBandwidth(); });
}

void RCNetworkViewController::unregisterFromNotifications()
{
    // One call covers both registrations, as it goes by the observer and not by the notification's
    // name.
    if (m_notificationCenter)
        m_notificationCenter->removeObserver(this);
}

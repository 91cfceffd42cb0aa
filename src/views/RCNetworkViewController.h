// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/RCPlotDataSource.h"
#include "views/RCViewController.h"

#include <QDateTime>
#include <QPointer>

class QLabel;
class RCBWMeasurementBuffer;
class RCContentView;
class RCGraphTextField;
class RCGraphView;
class RCNotificationCenter;
class RCScatterPlot;
class RCValueTextField;

// The "Network" tab: the inbound and outbound bandwidth of the last ten minutes as two filled lines, the
// newest rates, a legend and the (unknown) totals.
class RCNetworkViewController : public RCViewController, public RCPlotDataSource
{
    Q_OBJECT

public:
    static constexpr double referenceSecondsInPast = 1500;
    static constexpr double visibleSeconds = 600;
    static constexpr double minimumYRange = 10000;
    static constexpr double plotLineWidth = 1.5;
    static constexpr double plotAreaBaseValue = 1.75;
    static const QString inboundIdentifier;
    static const QString outboundIdentifier;
    static QColor inboundColor() { return QColor::fromRgbF(0.5f, 1.0f, 0.5f, 1.0f); }
    static QColor outboundColor() { return QColor::fromRgbF(1.0f, 0.5f, 0.5f, 1.0f); }

    explicit RCNetworkViewController(RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);
    ~RCNetworkViewController() override;

    QSize sizeHint() const override;

    void updateGUI() override;

    RCGraphView *graphHostView() const { return m_graphHostView; }
    RCGraphTextField *inboundTextField() const { return m_inboundTextField; }
    RCGraphTextField *outboundTextField() const { return m_outboundTextField; }
    QLabel *inOutTextField() const { return m_inOutTextField; }
    RCValueTextField *inboundTotalTextField() const { return m_inboundTotalTextField; }
    RCValueTextField *outboundTotalTextField() const { return m_outboundTotalTextField; }
    RCContentView *contentView() const { return m_contentView; }
    const QDateTime &referenceDateInPast() const { return m_referenceDateInPast; }

    // Sets the x range to the last ten minutes and the y range to 0 up to the largest of 10000 and the
    // buffer's maxima; no buffer counts as maxima of 0.
    void configureSpaceForGraph(RCGraphView *graph, const RCBWMeasurementBuffer *measurementsBuffer) const;
    void updatePlot();
    void updateBandwidthValues();
    void updateUsage();
    // A rate as shown: truncated to whole bytes, in binary units, per second ("35.0 KiB/s"); anything not
    // above 0 (NaN too) as 0.
    static QString bandwidthText(double bytesPerSecond);
    // A byte count received or sent, in binary units ("1.2 GiB").
    static QString totalText(qint64 bytes);
    // Shows a positive rate as `bandwidthText` writes it; hides the field otherwise,
    // leaving its text as it was.
    static void bandwidthTextFieldSetBandwidthValue(RCGraphTextField *field, double value);

    void routerDidUpdateRouterInfo();
    void routerDidUpdateBandwidth();

    quint64 numberOfRecordsForPlot(const RCScatterPlot &plot) const override;
    std::optional<float> numberForPlot(const RCScatterPlot &plot, RCScatterPlotField field,
                                       quint64 index) const override;

protected:
    // The session's buffer, or none without a session.
    virtual const RCBWMeasurementBuffer *measurementsBuffer() const;

private:
    void loadLayout();
    void configureLabels();
    void initializeGraph();
    std::unique_ptr<RCScatterPlot> initializedPlotWithIdentifier(const QString &identifier, const QColor &lineColor,
                                                                 const QColor &gradientStartColor);
    void registerForNotifications();
    void unregisterFromNotifications();

    QPointer<RCNotificationCenter> m_notificationCenter;
    RCContentView *m_contentView = nullptr;
    RCGraphView *m_graphHostView = nullptr;
    RCGraphTextField *m_inboundTextField = nullptr;
    RCGraphTextField *m_outboundTextField = nullptr;
    QLabel *m_inOutTextField = nullptr;
    RCValueTextField *m_inboundTotalTextField = nullptr;
    RCValueTextField *m_outboundTotalTextField = nullptr;
    QDateTime m_referenceDateInPast;
};

#pragma once

#include "common/ChartDispatch.h"
#include "display/ChartCall.h"
#include "display/ChartPalette.h"

#include <QHash>
#include <QWidget>
#include <vector>

namespace quorvel {

// The trend chart, reached like the outside chart control it stands in for: by DISPID.
class FlpGrf : public QWidget, public ChartDispatch {
    Q_OBJECT
public:
    // The record keeps at most this many calls; older ones are dropped first.
    static constexpr std::size_t kMaxRecordedCalls = 500000;

    explicit FlpGrf(QWidget* parent = nullptr);

    void Put(int dispid, const QVariant& value) override;
    void PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value) override;
    QVariant Get(int dispid, const QVariantList& indexes = {}) override;
    QVariant Call(int dispid, const QVariantList& args = {}) override;
    void PutPoint(int point, int trace, double value) override;

    void SetRecording(bool on) { recording_ = on; }
    bool IsRecording() const { return recording_; }
    // The calls recorded since the last take.
    std::vector<ChartCall> TakeCalls();

    const ChartPalette& Palette() const { return palette_; }

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void PointLabelRequest(int trace, int point);
    void AxisLabelRequest(int code, double value, int axis);
    void ChartEvent(int code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Record(const char* kind, int dispid, QVariantList args);
    qint64 StateKey(int dispid) const;

    ChartPalette palette_;
    bool recording_ = true;
    std::vector<ChartCall> calls_;
    int selectedAxis_ = 0;
    int selectedTrace_ = 0;
    QHash<qint64, QVariant> state_;
    QHash<qint64, double> points_;
};

} // namespace quorvel

/*
 * Holds one trended tag's definition as Qt properties. These are the point name and parameter, a
 * description, the engineering-unit range with its derived span, the unit text, the decimal count
 * and a validity flag. Span and TagParameter are read-only and computed. The range setters keep
 * the span positive, and clearing validity resets the other fields.
 */
#pragma once

#include <QObject>
#include <QString>

namespace quorvel {

// One trended tag's definition. The host reaches it through the control's Point(i) and may change it
// directly; such a change does not update the display until the control re-plots.
class TagDef : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Desc READ Desc WRITE SetDesc)
    Q_PROPERTY(float EULO READ EULO WRITE SetEULO)
    Q_PROPERTY(float EUHI READ EUHI WRITE SetEUHI)
    Q_PROPERTY(float Span READ Span)
    Q_PROPERTY(QString EuDesc READ EuDesc WRITE SetEuDesc)
    Q_PROPERTY(int NumDecimals READ NumDecimals WRITE SetNumDecimals)
    Q_PROPERTY(QString Parameter READ Parameter WRITE SetParameter)
    Q_PROPERTY(QString TagParameter READ TagParameter)
    Q_PROPERTY(bool IsValidTag READ IsValidTag WRITE SetIsValidTag)

public:
    static constexpr float kDefaultEUHI = 100.0f;
    static constexpr float kDefaultEULO = 0.0f;
    static constexpr float kMinimumSpan = 0.001f;
    static constexpr int kMaxDecimals = 4;

    explicit TagDef(QObject* parent = nullptr) : QObject(parent) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    const QString& Desc() const { return desc_; }
    void SetDesc(const QString& desc) { desc_ = desc; }
    float EULO() const { return eulo_; }
    void SetEULO(float value);
    float EUHI() const { return euhi_; }
    void SetEUHI(float value);
    float Span() const { return span_; }
    const QString& EuDesc() const { return euDesc_; }
    void SetEuDesc(const QString& text) { euDesc_ = text; }
    int NumDecimals() const { return numDecimals_; }
    void SetNumDecimals(int decimals);
    const QString& Parameter() const { return parameter_; }
    void SetParameter(const QString& parameter) { parameter_ = parameter; }
    // With an empty name and parameter this is ".", the text TagTable::DuplicateSlots skips as
    // naming no point.
    QString TagParameter() const { return name_ + u'.' + parameter_; }
    bool IsValidTag() const { return isValidTag_; }
    void SetIsValidTag(bool valid);

private:
    void RecomputeSpan();

    QString name_;
    QString parameter_;
    QString desc_;
    QString euDesc_;
    float euhi_ = kDefaultEUHI;
    float eulo_ = kDefaultEULO;
    // Kept equal to euhi_ - eulo_ while that is positive; the defaults give 100.
    float span_ = kDefaultEUHI - kDefaultEULO;
    int numDecimals_ = 0;
    // A new definition counts as no tag until SetName with a non-empty name, SetIsValidTag(true)
    // or TagTable::SetTagParameter sets this.
    bool isValidTag_ = false;
};

} // namespace quorvel

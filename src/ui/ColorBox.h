#pragma once
// A colour box: the standard colours, the extended set and the system colours, each with its
// name and a swatch. Its value is a colour value of the settings; a value the list does not
// hold (from a scheme file) gets an entry of its own, so choosing nothing never changes it.

#include <QComboBox>
#include <cstdint>

namespace veltox {

class ColorBox : public QComboBox {
  Q_OBJECT
  // The script mode sets and prints the box by this property.
  Q_PROPERTY(int colorValue READ ColorValue WRITE SetColorValue NOTIFY ColorValueChanged)

 public:
  explicit ColorBox(QWidget* parent = nullptr);

  std::int32_t ColorValue() const;
  void SetColorValue(std::int32_t value);

 Q_SIGNALS:
  void ColorValueChanged(int value);

 private:
  void AddColor(std::int32_t value, const QString& name);
  int listed_ = 0;  // entries after these are values of a file
};

}  // namespace veltox

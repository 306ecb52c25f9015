/*
 * Holds the fixed tables of named colours and hands them out as spans, group by group. ColorName
 * searches the same tables, so a name it returns is the one listed beside that value. System
 * entries carry the top-bit flag and RGB entries do not, so the two kinds cannot match each other.
 */
#include "core/ColorValues.h"

#include <array>

namespace veltox {

namespace {

// Red sits in the lowest byte: RgbColor(0, 0, 255) is 255 << 16 = 16711680, the same number as
// kBlue.
constexpr std::array<NamedColor, 16> kStandard = {{
    {RgbColor(0, 0, 0), "Чёрный"},
    {RgbColor(128, 0, 0), "Тёмно-красный"},
    {RgbColor(0, 128, 0), "Зелёный"},
    {RgbColor(128, 128, 0), "Оливковый"},
    {RgbColor(0, 0, 128), "Тёмно-синий"},
    {RgbColor(128, 0, 128), "Фиолетовый"},
    {RgbColor(0, 128, 128), "Сине-зелёный"},
    {RgbColor(128, 128, 128), "Серый"},
    {RgbColor(192, 192, 192), "Серебристый"},
    {RgbColor(255, 0, 0), "Красный"},
    {RgbColor(0, 255, 0), "Салатовый"},
    {RgbColor(255, 255, 0), "Жёлтый"},
    {RgbColor(0, 0, 255), "Синий"},
    {RgbColor(255, 0, 255), "Пурпурный"},
    {RgbColor(0, 255, 255), "Голубой"},
    {RgbColor(255, 255, 255), "Белый"},
}};

constexpr std::array<NamedColor, 4> kExtended = {{
    {RgbColor(192, 220, 192), "Светло-зелёный"},
    {RgbColor(166, 202, 240), "Небесный"},
    {RgbColor(255, 251, 240), "Кремовый"},
    {RgbColor(160, 160, 164), "Средне-серый"},
}};

// The desktop's own colours by their indices; 25 has none.
constexpr std::array<NamedColor, 30> kSystem = {{
    {SystemColor(0), "Полоса прокрутки"},
    {SystemColor(1), "Рабочий стол"},
    {SystemColor(2), "Заголовок активного окна"},
    {SystemColor(3), "Заголовок неактивного окна"},
    {SystemColor(4), "Меню"},
    {SystemColor(5), "Фон окна"},
    {SystemColor(6), "Рамка окна"},
    {SystemColor(7), "Текст меню"},
    {SystemColor(8), "Текст окна"},
    {SystemColor(9), "Текст заголовка"},
    {SystemColor(10), "Граница активного окна"},
    {SystemColor(11), "Граница неактивного окна"},
    {SystemColor(12), "Рабочая область приложения"},
    {SystemColor(13), "Выделение"},
    {SystemColor(14), "Выделенный текст"},
    {SystemColor(15), "Поверхность кнопки"},
    {SystemColor(16), "Тень кнопки"},
    {SystemColor(17), "Недоступный текст"},
    {SystemColor(18), "Текст кнопки"},
    {SystemColor(19), "Текст неактивного заголовка"},
    {SystemColor(20), "Блик кнопки"},
    {SystemColor(21), "Тёмная тень"},
    {SystemColor(22), "Светлая грань"},
    {SystemColor(23), "Текст подсказки"},
    {SystemColor(24), "Фон подсказки"},
    {SystemColor(26), "Ссылка"},
    {SystemColor(27), "Градиент активного заголовка"},
    {SystemColor(28), "Градиент неактивного заголовка"},
    {SystemColor(29), "Выделение в меню"},
    {SystemColor(30), "Полоса меню"},
}};

}  // namespace

// The spans point into constant arrays that live as long as the program, so a caller may keep
// them.
std::span<const NamedColor> StandardColors() { return kStandard; }
std::span<const NamedColor> ExtendedColors() { return kExtended; }
std::span<const NamedColor> SystemColors() { return kSystem; }

// Compares the whole number, flag included: -2147483633 finds the button face, while a bare 15 is
// a very dark red that no table lists.
const char* ColorName(std::int32_t value) {
  for (auto list : {StandardColors(), ExtendedColors(), SystemColors()})
    for (const NamedColor& c : list)
      if (c.value == value) return c.name;
  // Custom colours and system index 25 end here, so a caller must check for null before using the
  // text.
  return nullptr;
}

}  // namespace veltox

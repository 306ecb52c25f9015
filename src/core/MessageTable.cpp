/*
 * Fills an array of user texts, one slot for each Msg key, in the constructor; afterwards the
 * table is only read, through operator[] with the same key. The calls may stand in any order, as
 * with Fatal, which is set well after its place in the enum. A new key needs its own call here, or
 * it reads as the empty text.
 */
#include "core/MessageTable.h"

namespace veltox {

// The address is built into CannotReturn, Restart and Fatal, the last of which carries it twice,
// so a changed address takes a newly built table. Blanks at the edges of a text matter where it is
// a piece of a sentence: File ends with one and FileExists opens with one, which sets off a name
// put between them. In the file filters ";;" parts the choices. MergeQuestion and CollisionEnd
// spell out what each answer does, so their wording has to agree with the code that acts on the
// answer.
MessageTable::MessageTable(const std::string& supportMail) : supportMail_(supportMail) {
  // Takes the text by value, so a plain literal and a text joined with the address both arrive as
  // a separate string that can be moved into the slot. A second call for the same key would
  // replace the first text.
  auto set = [this](Msg key, std::string text) {
    // The cast gives the key's position from 0: Version is 0, ErrorPrefix 1. Size_ comes last and
    // so equals the number of keys, which is the array's length; used as a key it would index one
    // past the end. This holds while Size_ stays last and no key is given a value of its own.
    texts_[static_cast<size_t>(key)] = std::move(text);
  };
  set(Msg::Version, "1.4");
  set(Msg::ErrorPrefix, "Произошла ошибка. ");
  set(Msg::NotNumeric, "Введены нечисловые данные.");
  set(Msg::DivByZero, "На ноль делить нельзя.\nРекомендовано загрузить Автосохранение. ");
  set(Msg::SheetFull,
      "Превышен максимальный размер листа действий. Дальнейшая запись в него невозможна! ");
  set(Msg::CannotReturn,
      "Вернуться к данному выражению невозможно! Если ошибка повториться, пожалуйста, "
      "обратитесь к разработчику: " +
          supportMail + " ");
  set(Msg::LinkLost, "Cвяь чисел утеряна. До конца преобразование выполнить невозможно.  ");
  set(Msg::File, "Файл ");
  set(Msg::FileExists, " уже существует. Заменить его? ");
  set(Msg::CannotOpen, " невозможно открыть! ");
  set(Msg::NotEqual, "  не рано  ");
  set(Msg::Overflow, "Ошибка. Переполнение (число слишком велико). ");
  set(Msg::Underflow, "Ошибка. Исчезновение порядка (число слишком мало). ");
  set(Msg::Restart,
      "Извините, произошла ошибка. Следует перезапустить программу. Если ошибка повториться, "
      "обратитесь к разработчику: " +
          supportMail);
  set(Msg::Continue, " Вы желаете продолжить вычисления? ");
  set(Msg::NeedRestart, " Некоторые изменения требуют перезапуска программы. Перезапустить?");
  set(Msg::CannotRestart, " Невозможно перезапустить программу. ");
  set(Msg::Count, "Всего выр.: ");
  set(Msg::BadArgument, "Недопустимый аргумент функции.");
  set(Msg::ConstLimit, "Невозможно добавить константу. Максимальный предел достигнут. ");
  set(Msg::ConstCannotDelete, "Невозможно удалить константу. ");
  set(Msg::ConstAddFailed, "Не удалось добавить константу. ");
  set(Msg::ConstDeleteAll, "Вы действительно хотите удалить все константы? ");
  set(Msg::ConstDeleteOne, "Вы действительно хотите удалить константу ");
  set(Msg::ConstIsNumber, "Константа не может быть числом.\nРекомендовано нажать \"пропустить\". ");
  set(Msg::ConstNameTooLong, "Имя константы не может быть длиннее ");
  set(Msg::ConstCommentTooLong, "Комментарий к константе не может быть длиннее ");
  set(Msg::Characters, " знаков. ");
  set(Msg::RawResultHint, "Число без преобразований:");
  set(Msg::FailedResult, "Ошибка");
  set(Msg::ZeroDenominator, "Знаменатель дроби не должен равняться нулю!");
  set(Msg::SheetFilter, "Листы действий (*.cld)");
  set(Msg::SheetOpenFilter, "Листы действий (*.cld);;Все файлы (*.*)");
  set(Msg::SaveSheetTitle, "Сохранить лист действий");
  set(Msg::LoadSheetTitle, "Загрузить лист действий");
  set(Msg::ExportTitle, "Экспорт листа действий в TXT");
  set(Msg::ExportFilter, "TXT (*.txt);;ALL (*.*)");
  set(Msg::ConstFilter, "Константы Вельтокса (*.const)");
  set(Msg::SaveConstsTitle, "Сохранить константы");
  set(Msg::LoadConstsTitle, "Загрузить константы");
  set(Msg::PleaseWait, "Подождите ...");
  set(Msg::FactorialOf, "Факториал вычисляется из ");
  set(Msg::Searching, "Идет поиск ...");
  set(Msg::SearchStopped, "Поиск остановлен пользователем. Найдено ");
  set(Msg::SearchFinished, "Поиск завершен. Найдено ");
  set(Msg::NothingFound, "Поиск не дал результатов");
  set(Msg::MergeTitle, "Загрузка констант");
  set(Msg::MergeQuestion,
      "Вы загружаете файл, в котором есть собственный список констант. Вы желаете добавить данный "
      "список к существующему? \n\"Да\" - добавить данный список\n\"Нет\" - не добавлять данный "
      "список констант\n\"Отмена\" - удалить предыдущий, добавить данный\n");
  set(Msg::CollisionTitle, "Совпадение имен");
  set(Msg::CollisionStart, "Имена констант совпадают ( ");
  set(Msg::CollisionEnd,
      " ) Заменить первую константу второй?\n\"Да\" - Заменить\n\"Нет\" - Переименовать вторую "
      "константу");
  set(Msg::RenameTitle, "Переименование ");
  set(Msg::RenamePrompt, "Введите новое имя константы");
  set(Msg::Fatal,
      "Произошла фатальная ошибка! Если она повториться обратитесь к разработчику: " + supportMail +
          "\nThere was a fatal error! If it to repeat address to the developer: " + supportMail);
  set(Msg::NewSchemeTitle, "Создание нового файла");
  set(Msg::NewSchemePrompt, "Ведите имя файла:");
  set(Msg::NewSchemeName, "Цветовая_схема");
  set(Msg::SchemeOpenTitle, "Выбирите файл цветовой схемы");
  set(Msg::SchemeFilter, "Цветовых схемы Вельтокса (*.vxcl);;Все файлы (*.*)");
  set(Msg::SchemeKeptInDefault,
      " не является файлом цветовой схемы, записать в него цвета невозможно. Цвета сохранены в "
      "файле ");
  set(Msg::FontColorTitle, "Цвет шрифта поля ввода");
  set(Msg::DataFolder, "Папка данных ");
  set(Msg::FolderInUse, " уже используется другой копией программы.");
  set(Msg::ArchiveNotWritten, "Архив листов не записан");
  set(Msg::ArchiveDeleteQuestion, "Удалить из архива лист ");
}

}  // namespace veltox

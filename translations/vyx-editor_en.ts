<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>About</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сделано на C++ и Qt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Changes</name>
    <message>
        <source>Строка %1 файла %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — не «настройка=значение»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: настройки %2 нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: в значении %2 стоит «\», который не начинает ни одно из \\, \n, \r, \t, \xHH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: значение %2 нельзя записать в файл: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет в файле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>включено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выключено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Что изменится…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Какие настройки изменены и как изменится файл vyxConfig.xml при сохранении, экспорт и импорт настроек (Ctrl+D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменений нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не сохранено изменений: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Другая программа изменила файл, изменение отменено: %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Что изменится при сохранении</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Будет записано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл vyxConfig.xml при сохранении (строки «-» уйдут, «+» появятся; ↵ — конец строки CR LF):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуть файл до последнего сохранения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Положить на место файла его копию, сохранённую перед последним сохранением</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резервных копий этого файла нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папку резервных копий не удалось прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбросить всё к значениям по умолчанию…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значения файла vyxConfig.xml, который поставляется с модом; файл изменится только при сохранении</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать настройки, как их показывает окно, в файл *.vyx.txt (Ctrl+E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Взять настройки из файла *.vyx.txt; они станут несохранёнными изменениями (Ctrl+O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменённых настроек нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменённые настройки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>после сохранения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранение не изменит файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>настройку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбросить %1 %2 к значениям по умолчанию?
Это значения файла vyxConfig.xml, который поставляется с модом. Файл изменится только при сохранении, а Ctrl+Z вернёт прежние значения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значения по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуть файл vyxConfig.xml к копии от %1, сделанной перед последним сохранением?
Текущий файл тоже останется в резервных копиях.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуть файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки VYX (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки нельзя записать поверх самого файла vyxConfig.xml: выберите другой файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать настройки в файл %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для списка настроек.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %1 нет строк «настройка=значение».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Ничего не изменено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Этих настроек нет в файле vyxConfig.xml, они не будут записаны: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColourBinding</name>
    <message>
        <source>Не верный формат!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не верный формат цвета!<byte value="xd"/>
Введите шесть символов шестнадцатеричного кода цвета.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColourDialog</name>
    <message>
        <source>Красный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Синий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Палитра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Образцы цветов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбранный цвет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шестнадцатеричный код цвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать в буфер обмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Найти настройку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмечает настройки, в названии, разделе или подсказке которых есть этот текст.<byte value="xd"/>
Enter или F3 — к следующей, Escape — закрыть (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageRow</name>
    <message>
        <source>Выберите файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл не выбран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя «%1» нельзя записать в файл vyxConfig.xml. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Переименуйте файл или выберите другой.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListBinding</name>
    <message>
        <source>Символы &quot; &lt; &gt; &amp; и управляющие символы нельзя записать в значение: они испортили бы файл vyxConfig.xml.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>полсекунды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 мс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>папка резервных копий %1 — не ваша собственная (это ссылка, папка другого пользователя или её могут менять другие), поэтому копии в ней не хранятся</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удалось прочитать резервную копию %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удалось сохранить копию прежнего файла в папке резервных копий (%1), а без неё сохранение нельзя было бы отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл ещё ни разу не был прочитан; подождите %1 и попробуйте снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>новый текст был бы больше %1 МиБ, и его нельзя было бы прочитать снова; файл не изменён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл больше %1 МиБ, это не файл настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в файле нет ни одной из настроек, поэтому он не изменён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>значения не читаются из нового текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>другая программа всё время меняет файл; попробуйте ещё раз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл открыт другой программой, которая не даёт его ни прочитать, ни изменить; закройте её и попробуйте снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл открыт другой программой, которая не даёт его изменить (прочитать его можно); закройте её и попробуйте снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у файла стоит атрибут «Только для чтения» (его снимают в свойствах файла)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>чтение не удалось</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на чтение файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найден файл vyxConfig.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vyxConfig.xml — не обычный файл (канал, сокет или устройство)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл vyxConfig.xml: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Файл искали в папке:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать файл…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите файл vyxConfig.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ищу vyxConfig.xml в папках Steam, Wine и игр…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найдены файлы vyxConfig.xml (сначала изменённый последним):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл vyxConfig.xml: %1.
Изменения не потеряны: окно остаётся открытым.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось вернуть файл vyxConfig.xml из резервной копии: %1.
Файл остался как был.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissingFile</name>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменён</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays version information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Прозрачность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Символов в названии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>до разделителя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>после разделителя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Отображение кругов засвета для игрока </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартный аркадный прицел, либо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартный или настраиваемый прицел, либо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Толщина линии прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота основных рисок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг рисок в градусах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер центрального маркера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество дополнительных рисок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включение и отключение названий кораблей на карте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Устанавливает прозрачность миникарты. Чем меньше тем прозрачней.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер шрифта в названии кораблей союзников и совзводных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер шрифта в названии кораблей противников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определяет количество симолов до и после разделителя в названии корабля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определяет количество симолов до разделителя в названии корабля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определяет количество симолов после разделителя в названии корабля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбор стандартного или настраиваемого прицела<byte value="xd"/>
builtin - Стандартный<byte value="xd"/>
vector - Настраиваемый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер шрифта над рисками прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Толщина горизонтальной линии сетки прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота основных рисок прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер центрального маркера прицела и центрального просвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Частота рисок в градусах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Миникарта </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инвертировать цифры и буквы вокруг миникарты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Трупы на миникарте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать трупы на миникарте или нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет линии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Линия обзора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет линию направления обзора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет маркера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Индикатор цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет маркер выбранной цели на карте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет линии цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Направление движения цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включение и отключение показа линии направления движения выбранной цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Союзники </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Названия кораблей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет союзников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет совзводных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Противники </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пропавшие из засвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включение и отключение показа маркеров пропавших кораблей противника</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет противников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет исчезнувших</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Альтернативная расцветка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включение и отключение настройки альтернативной расцветки </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет тимкиллеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет нарушителей правил игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определяет какие круги видимости показывать<byte value="xd"/>
all - все<byte value="xd"/>
ship - с кораблей<byte value="xd"/>
air - с самолетов<byte value="xd"/>
none - никаких</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с кораблей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с самолетов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Прицел </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>builtin - Стандартный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать сетку аркадного прицела из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>builtin - Стандартный<byte value="xd"/>
vector - Настраиваемый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать сетку прицела из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вертикальная сетка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет вертикальную сетку прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет горизонтали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет горизонтальной линии сетки прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет рисок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет вертикальных рисок прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цвет текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет текста над рисками прицела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Сообщения об убийствах </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Фильтр чата </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщения от противников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от противников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщения от союзников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от союзников</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщения от взвода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от совзводных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщения от затонувших</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от затонувших</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сообщения от тимкиллеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от тимкиллеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сделано на C++ и Qt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Редактор мода VYX  v</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуть значение из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить изменения в файле vyxConfig.xml перед закрытием?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

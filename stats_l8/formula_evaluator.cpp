#include "stats_l8/formula_evaluator.h"

#include "common/helpers.h"

#include <QList>

#include <algorithm>
#include <cmath>

const QString DivisionByZeroText = QStringLiteral("Divisione per zero.");
const QString InvalidOperationText =
    QStringLiteral("Operazione non valida: logaritmo di un numero non positivo.");
const QString OverflowText = QStringLiteral("Overflow: risultato fuori dai limiti.");
const QString TooDeepText =
    QStringLiteral("Formula troppo annidata: al massimo %1 livelli di parentesi o di segni.")
        .arg(FormulaMaxDepth);

namespace {

struct EvaluationError {
    QString message;
};

// Recursive descent over the formula; the current character is 0 once the text is exhausted.
class FormulaParser {
public:
    // `positions` gives, for each character of `text`, its 1-based place in what the user typed.
    FormulaParser(const QString& text, const QList<int>& positions)
        : m_text(text)
        , m_positions(positions) {}

    // The whole text must be one expression: anything left over is refused with its place.
    long double Whole() {
        const long double value = Expression();
        if (!m_atEnd) {
            const int at = m_consumed - 1;
            throw EvaluationError{
                QStringLiteral("Testo inatteso nella formula alla posizione %1: %2")
                    .arg(m_positions.value(at))
                    .arg(ShortenedText(Shown(m_text.mid(at)), 20))};
        }
        return value;
    }

private:
    // Parentheses and signs nest by recursion: a limit keeps a pasted text from exhausting
    // the stack.
    class Nesting {
    public:
        explicit Nesting(int& depth)
            : m_depth(depth) {
            if (++m_depth > FormulaMaxDepth) throw EvaluationError{TooDeepText};
        }
        ~Nesting() { --m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& m_depth;
    };

    static QString Shown(QString text) {
        text.replace(QChar(), QStringLiteral("\\0"));
        return text;
    }

    long double Expression() {
        long double value = Term();
        while (m_current == u'+' || m_current == u'-') {
            const QChar op = m_current;
            const long double right = Term();
            value = Checked(op == u'+' ? value + right : value - right);
        }
        return value;
    }

private:
    void ReadChar() {
        if (m_consumed >= int(m_text.size())) {
            m_current = QChar();
            m_atEnd = true;
            return;
        }
        m_current = m_text[m_consumed++];
        // A NUL inside the text is no end marker: it is left over, and refused as such.
        if (!IsDigit() && !m_current.isNull() && !QStringLiteral(".()*+-/^").contains(m_current))
            throw EvaluationError{QStringLiteral("Errore di sintassi nella formula: ") + m_current};
    }

    bool IsDigit() const { return m_current >= u'0' && m_current <= u'9'; }

    static long double Checked(long double value) {
        if (!std::isfinite(value)) throw EvaluationError{OverflowText};
        return value;
    }

    long double Term() {
        long double value = Power();
        while (m_current == u'*' || m_current == u'/') {
            const QChar op = m_current;
            const long double right = Power();
            if (op == u'/' && right == 0) throw EvaluationError{DivisionByZeroText};
            value = Checked(op == u'*' ? value * right : value / right);
        }
        return value;
    }

    // a ^ b is exp(b * ln a), left to right; ln a is taken before b is read.
    long double Power() {
        long double value = Sign();
        while (m_current == u'^') {
            if (value <= 0) throw EvaluationError{InvalidOperationText};
            const long double logarithm = std::log(value);
            const long double exponent = Sign();
            value = Checked(std::exp(Checked(exponent * logarithm)));
        }
        return value;
    }

    long double Sign() {
        const Nesting nesting(m_depth);
        ReadChar();
        if (m_current == u'+') return Sign();
        if (m_current == u'-') return -Sign();
        return Factor();
    }

    long double Factor() {
        if (m_current == u'(') {
            const long double value = Expression();
            if (m_current != u')')
                throw EvaluationError{QStringLiteral("')' mancante nella formula.")};
            ReadChar();
            return value;
        }
        if (IsDigit()) return Number();
        throw EvaluationError{QStringLiteral("Errore di sintassi nella formula.")};
    }

    long double Number() {
        QString text;
        bool point = false;
        while (IsDigit() || (m_current == u'.' && !point)) {
            if (m_current == u'.') point = true;
            text += m_current;
            ReadChar();
        }
        bool error = false;
        const double value = TextToFloat(text, error);
        if (error || !std::isfinite(value))
            throw EvaluationError{QStringLiteral("Numero fuori dai limiti nella formula: ") +
                                  ShortenedText(text, 20)};
        return value;
    }

    const QString m_text;
    const QList<int> m_positions;
    int m_depth = 0;
    bool m_atEnd = false;
    int m_consumed = 0;
    QChar m_current;
};

} // namespace

long double Evaluate(const QString& formula, QString& errorText) {
    errorText.clear();
    QString text;
    QList<int> positions;
    for (int i = 0; i < int(formula.size()); ++i) {
        if (formula[i] == u' ') continue;
        text += formula[i];
        positions << i + 1;
    }
    try {
        FormulaParser parser(text, positions);
        return parser.Whole();
    } catch (const EvaluationError& error) {
        errorText = QStringLiteral("Errore: ") + error.message;
        return 1;
    }
}

QString FormulaNumberText(long double value) {
    // Plain decimals with every significant digit a double holds, never an exponent: the
    // evaluator reads digits and one point only. A negative value goes in parentheses so
    // that it can follow any operator.
    const double number = double(value);
    const double magnitude = std::fabs(number);
    const int exponent = magnitude > 0 ? int(std::floor(std::log10(magnitude))) : 0;
    const int decimals = std::clamp(16 - exponent, 0, 340);
    QString text = QString::number(std::fabs(number), 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return number < 0 ? QStringLiteral("(-") + text + QLatin1Char(')') : text;
}

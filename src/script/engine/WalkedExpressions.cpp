// Expressions, evaluated straight from the tokens into a target chosen by the caller.
#include "script/engine/ifspas.h"

#include "script/engine/Arrays.h"
#include "script/engine/Internals.h"

#include <optional>

namespace corvane::script {

bool EndsExpression(TIfTokenKind k) {
    switch (k) {
    case tkSemicolon:
    case tkComma:
    case tkCloseRound:
    case tkDo:
    case tkDownto:
    case tkElse:
    case tkEnd:
    case tkTo:
    case tkUntil:
        return true;
    default:
        return false;
    }
}

TExpressionOperator BinaryOperator(TIfTokenKind k) {
    switch (k) {
    case tkMultiply:
        return {TOperation::Multiply, 1};
    case tkDivide:
        return {TOperation::Divide, 1};
    case tkDiv:
        return {TOperation::IntDiv, 1};
    case tkMod:
        return {TOperation::Mod, 1};
    case tkAnd:
        return {TOperation::And, 1};
    case tkShl:
        return {TOperation::Shl, 1};
    case tkShr:
        return {TOperation::Shr, 1};
    case tkAs:
        return {TOperation::As, 1};
    case tkPlus:
        return {TOperation::Add, 2};
    case tkMinus:
        return {TOperation::Subtract, 2};
    case tkOr:
        return {TOperation::Or, 2};
    case tkXor:
        return {TOperation::Xor, 2};
    case tkEqual:
        return {TOperation::Equal, 3};
    case tkNotEqual:
        return {TOperation::NotEqual, 3};
    case tkGreater:
        return {TOperation::Greater, 3};
    case tkLess:
        return {TOperation::Less, 3};
    case tkGreaterEqual:
        return {TOperation::GreaterEqual, 3};
    case tkLessEqual:
        return {TOperation::LessEqual, 3};
    case tkIs:
        return {TOperation::Is, 3};
    default:
        return {TOperation::Assign, 0};
    }
}

namespace {

bool TakesLiteralType(TypeKind k) {
    return k == TypeKind::ShortInt || k == TypeKind::Word || k == TypeKind::SmallInt ||
           k == TypeKind::Cardinal || k == TypeKind::LongInt;
}

// A value that an operand may be read from in place, without a copy of its own.
bool IsPlainValue(const TIfVariant* v) {
    const TypeKind k = v->Kind();
    return IsNumberKind(k) || IsTextKind(k) || k == TypeKind::Boolean;
}

} // namespace

bool TIfPasScript::Operate(TIfVariant& left, TIfVariant* right, TOperation op) {
    if (uint16_t code = OperateValue(m_types, left, right, op)) return Fail(code);
    return true;
}

// expression: operand { operator operand }, reduced level by level, left to right
bool TIfPasScript::EvaluateInto(const TWithList& with, TIFNamedVariableList* locals, TIfTokenKind terminator,
                                TIfVariant* target) {
    if (StackExhausted()) return Fail(EOutOfMemory);
    target = FollowReference(target);
    ExpressionFrame frame(*this);
    const size_t first = frame.FirstOperand();
    std::optional<TIfVariant> firstCopy; // the first operand's copy, when a number or boolean
    TValuePin lastVariable;              // the last operand, when read where it lives
    auto ends = [terminator](TIfTokenKind k) { return k == terminator || EndsExpression(k); };
    bool expectOperand = true;
    for (;;) {
        const TIfTokenKind k = Tk();
        if (ends(k)) break;
        if (k == tkEndOfText) return Fail(EUnexpectedEndOfFile);
        if (!expectOperand) {
            const TExpressionOperator op = BinaryOperator(k);
            if (op.level == 0) return Fail(EErrorInExpression);
            if (op.op == TOperation::Divide && target->Kind() == TypeKind::Var)
                RetypeValue(*target, m_types.ExtendedType());
            m_operators.push_back(op);
            Next();
            expectOperand = true;
            continue;
        }
        if ((k == tkInteger || k == tkHex || k == tkReal) && ends(m_tokens->PeekKind())) {
            // A number read last comes from its token's memo: it is never the left side of an
            // operator, the side that changes in place.
            if (TokenMemo* memo = Memo()) {
                if (!memo->literal || memo->literal->type != LiteralType(target))
                    memo->literal = ReadNumberLiteral(target);
                else
                    Next();
                m_operands.push_back(memo->literal.get());
                break;
            }
        }
        TIfVariantPtr operand;
        if (k == tkIdentifier) {
            Designator d = ReadDesignator(with, locals, DesignatorMode::Value);
            if (d.outcome == Designator::Failed) return false;
            // The last operand is read where the variable lives: nothing evaluated after it can
            // change it.
            if (d.outcome == Designator::Variable && ends(Tk()) && IsPlainValue(d.value)) {
                if (m_operands.size() == first) {
                    if (uint16_t code = AssignValue(target, d.value)) return Fail(code);
                    return true;
                }
                m_operands.push_back(d.value);
                lastVariable = std::move(d.pin);
                break;
            }
            // The first operand becomes the result in place: a plain copy on the stack will do.
            if (d.outcome == Designator::Variable && m_operands.size() == first && IsPlainValue(d.value) &&
                !IsTextKind(d.value->Kind())) {
                firstCopy.emplace();
                firstCopy->type = d.value->type;
                firstCopy->v = d.value->v;
                m_operands.push_back(&*firstCopy);
                expectOperand = false;
                continue;
            }
            operand = DesignatorOperand(d);
        } else {
            std::vector<TIfTokenKind> prefixes;
            while (Tk() == tkMinus || Tk() == tkNot || Tk() == tkPlus) {
                prefixes.push_back(Tk());
                Next();
            }
            operand = ReadOperand(with, locals, target);
            if (!operand) return false;
            for (TIfTokenKind prefix : prefixes) {
                const bool ok = prefix == tkMinus ? NegateValue(operand.get())
                                : prefix == tkNot ? NotValue(operand.get())
                                                  : true;
                if (!ok) return Fail(ETypeMismatch);
            }
        }
        if (!operand) return false;
        m_operands.push_back(operand.get());
        m_temporaries.push_back(std::move(operand));
        expectOperand = false;
    }
    return ReduceInto(first, frame.FirstOperator(), target);
}

// Applies the operators read, tightest level first and left to right within a level, and
// assigns the one value left to the target. Operator i stands between operands first + i and
// first + i + 1; a left operand is always one of the expression's own temporaries.
bool TIfPasScript::ReduceInto(size_t first, size_t firstOperator, TIfVariant* target) {
    if (m_operators.size() == firstOperator + 1 && m_operands.size() == first + 2) {
        // One operator, the common case: no levels to order.
        if (!Operate(*m_operands[first], m_operands[first + 1], m_operators.back().op)) return false;
        m_operands.pop_back();
        m_operators.pop_back();
    }
    for (int level = 1; level <= 3 && m_operators.size() > firstOperator; ++level) {
        size_t i = 0;
        while (firstOperator + i < m_operators.size()) {
            const TExpressionOperator op = m_operators[firstOperator + i];
            if (op.level != level || first + i + 1 >= m_operands.size()) {
                ++i;
                continue;
            }
            if (!Operate(*m_operands[first + i], m_operands[first + i + 1], op.op)) return false;
            m_operands.erase(m_operands.begin() + static_cast<std::ptrdiff_t>(first + i + 1));
            m_operators.erase(m_operators.begin() + static_cast<std::ptrdiff_t>(firstOperator + i));
        }
    }
    if (m_operands.size() != first + 1 || m_operators.size() != firstOperator)
        return Fail(EErrorInExpression);
    TIfVariant* result = m_operands[first];
    // The result is this expression's own temporary: a text moves into the target instead of
    // being copied, unless something still points at it.
    if (target->Kind() == TypeKind::String && result->Kind() == TypeKind::String && result->pins == 0) {
        target->text = std::move(result->text);
        return true;
    }
    if (uint16_t code = AssignValue(target, result)) return Fail(code);
    return true;
}

// operand: number | text | '(' expression ')' | '[' elements ']' | '@' designator | designator
TIfVariantPtr TIfPasScript::ReadOperand(const TWithList& with, TIFNamedVariableList* locals,
                                        TIfVariant* target) {
    switch (Tk()) {
    case tkInteger:
    case tkHex:
    case tkReal:
        return ReadNumberLiteral(target);
    case tkString:
    case tkChar:
        return ReadTextLiteral();
    case tkOpenRound: {
        Next();
        TIfVariantPtr slot = NewValue(m_types.VarType());
        if (!EvaluateInto(with, locals, tkCloseRound, slot.get())) return nullptr;
        if (!Consume(tkCloseRound, ECloseRoundExpected)) return nullptr;
        return slot;
    }
    case tkOpenBlock:
        return ReadArrayConstructor(with, locals, target);
    case tkAddress: {
        Next();
        Designator d = ReadDesignator(with, locals, DesignatorMode::Address);
        if (d.outcome == Designator::Failed) return nullptr;
        if (d.outcome != Designator::Temporary || !d.value || d.value->Kind() != TypeKind::ProcPtr) {
            RaiseEngineError(ETypeMismatch);
            return nullptr;
        }
        return std::move(d.owner);
    }
    case tkIdentifier:
    case tkInherited: {
        Designator d = ReadDesignator(with, locals, DesignatorMode::Value);
        if (d.outcome == Designator::Failed) return nullptr;
        return DesignatorOperand(d);
    }
    default:
        RaiseEngineError(EErrorInExpression);
        return nullptr;
    }
}

// A designator's value as an operand of its own: the temporary it made, the value its property
// gives, or a copy of its variable (a later operand may change the variable).
TIfVariantPtr TIfPasScript::DesignatorOperand(Designator& d) {
    if (!d.value) {
        RaiseEngineError(EErrorInExpression);
        return nullptr;
    }
    if (d.value->Kind() == TypeKind::Property) return ReadProperty(*d.value);
    if (d.outcome == Designator::Temporary && d.value == d.owner.get()) return std::move(d.owner);
    return CloneValue(*d.value);
}

// Literals take the target's integer or real type where it has one, so that arithmetic on them
// wraps in the target's width.
TTypeRec* TIfPasScript::LiteralType(const TIfVariant* target) const {
    if (Tk() == tkReal) return IsRealKind(target->Kind()) ? target->type : m_types.ExtendedType();
    return TakesLiteralType(target->Kind()) ? target->type : m_types.LongIntType();
}

TIfVariantPtr TIfPasScript::ReadNumberLiteral(TIfVariant* target) {
    TIfVariantPtr value = NewValue(LiteralType(target));
    if (Tk() == tkReal)
        WriteReal(value.get(), m_tokens->TokenNumber());
    else
        WriteInteger(value.get(), static_cast<int32_t>(m_tokens->TokenNumber()));
    Next();
    return value;
}

// text: { string-literal | char-literal }, joined into one STRING
TIfVariantPtr TIfPasScript::ReadTextLiteral() {
    TIfVariantPtr value = NewValue(m_types.StringType());
    bool afterString = false;
    while (Tk() == tkString || Tk() == tkChar) {
        const std::string& text = m_tokens->TokenText();
        if (Tk() == tkString) {
            if (afterString) value->text.push_back('\'');
            value->text.append(text, 1, text.size() - 2);
            afterString = true;
        } else {
            int32_t code;
            const std::string_view number = std::string_view(text).substr(1);
            value->text.push_back(
                static_cast<char>(TryStrToInt(number, code) ? static_cast<uint8_t>(code) : 255));
            afterString = false;
        }
        Next();
    }
    return value;
}

// array-constructor: '[' expression { ',' expression } ']'
TIfVariantPtr TIfPasScript::ReadArrayConstructor(const TWithList& with, TIFNamedVariableList* locals,
                                                 TIfVariant* target) {
    if (target->Kind() != TypeKind::Array) {
        RaiseEngineError(ETypeMismatch);
        return nullptr;
    }
    Next();
    if (Tk() == tkCloseBlock) {
        RaiseEngineError(EErrorInExpression);
        return nullptr;
    }
    TIfVariantPtr array = NewValue(target->type);
    TTypeRec* elementType = target->type->ext ? target->type->ext : m_types.VarType();
    for (;;) {
        TIfVariantPtr element = NewValue(elementType);
        if (!EvaluateInto(with, locals, tkCloseBlock, element.get())) return nullptr;
        AppendElement(*array, std::move(element));
        if (Tk() == tkComma) {
            Next();
        } else if (Tk() == tkCloseBlock) {
            Next();
            return array;
        } else {
            RaiseEngineError(ECloseBlockExpected);
            return nullptr;
        }
    }
}

} // namespace corvane::script

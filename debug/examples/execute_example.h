#pragma once
// IExecuteExample and ExecuteExample: the interface a sample notification list is made of, and a plain object
// that implements it by logging "Is Executed...".
namespace Examples {

class IExecuteExample {
public:
    virtual ~IExecuteExample() = default;
    virtual void Execute() = 0;
};

class ExecuteExample : public IExecuteExample {
public:
    void Execute() override;
};

}  // namespace Examples
